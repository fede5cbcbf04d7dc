#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;
namespace {

// `what` says which step failed; empty when the system's reason says enough ("No space left on device").
[[noreturn]] void ThrowErrno(const std::string& what = {}) {
    if (what.empty()) throw std::system_error(errno, std::generic_category());
    throw std::system_error(errno, std::generic_category(), what);
}

// Writes everything, resuming after signals and short writes; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);  // the only way to read it is to set it
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    fs::path target = path;
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        target = fs::weakly_canonical(path, ec);
        if (ec) throw std::system_error(ec, "cannot follow the link");
    }
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode)) throw std::system_error(EISDIR, std::generic_category());
        const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) ThrowErrno();
        if (!WriteAll(fd, bytes)) {
            const int reason = errno;
            ::close(fd);
            throw std::system_error(reason, std::generic_category());
        }
        if (::close(fd) != 0) ThrowErrno();
        return;
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) ThrowErrno("cannot make a file in '" + folder.string() + "'");
    // Every failure from here on takes the new file away again, keeping the system's reason.
    const auto fail = [&](const std::string& what) {
        const int reason = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        errno = reason;
        ThrowErrno(what);
    };
    if (::fchmod(fd, exists ? existing.st_mode & 07777 : NewFileMode()) != 0) fail("cannot set its permissions");
    if (!WriteAll(fd, bytes)) fail({});
    // Flushed before the rename: after a crash the name holds the old file or the whole new one.
    if (::fsync(fd) != 0) fail({});
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0) fail({});
    if (::rename(temp.c_str(), target.c_str()) != 0) fail("cannot put the new file in place");
}

}  // namespace eng
