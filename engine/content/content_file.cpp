#include "engine/content/content_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/content/content_error.h"

namespace eng {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string ReadContentFile(const std::filesystem::path& path, std::string_view kind) {
    const std::string file = path.generic_string();
    const auto folder = [&] { return ContentError(file, {}, "is a folder, expected " + std::string(kind)); };
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) throw ContentError(file, {}, "file not found");
    if (status.type() == std::filesystem::file_type::directory) throw folder();

    // stdio rather than a stream: it keeps the system's reason for a failed open or read.
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(path.c_str(), "rb"));
    if (!in) throw ContentError(file, {}, std::string("cannot be opened: ") + std::strerror(errno));
    std::string text;
    char buffer[64 * 1024];
    while (true) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, in.get());
        text.append(buffer, got);
        if (got == sizeof buffer) continue;
        if (std::ferror(in.get()) == 0) return text;
        // The folder test above may lose a race with whoever swapped the path.
        if (errno == EISDIR) throw folder();
        throw ContentError(file, {}, std::string("cannot be read: ") + std::strerror(errno));
    }
}

}  // namespace eng
