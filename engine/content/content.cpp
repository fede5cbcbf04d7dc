/*
 * Holds the content root in one process-wide state, checks a directory before making it the root,
 * and builds paths beneath it. Each successful SetRoot raises the generation that caches compare;
 * Root and Path throw until one has succeeded.
 */
#include "engine/content/content.h"

#include "engine/content/content_error.h"
#include "engine/exceptions.h"

namespace eng {
namespace {

struct RootState {
    std::filesystem::path root;
    bool set = false;
    std::uint64_t generation = 0;
};

RootState& State() {
    static RootState state;
    return state;
}

}  // namespace

void Content::Configure(const std::string& commandLineDir, const std::filesystem::path& builtInDir) {
    SetRoot(commandLineDir.empty() ? builtInDir : std::filesystem::path(commandLineDir));
}

void Content::SetRoot(const std::filesystem::path& dir) {
    std::error_code ec;
    // With an error_code this does not throw on a failed lookup, which then counts as no
    // directory. State() is untouched until the check passes, so a failure keeps the previous root
    // and generation.
    if (!std::filesystem::is_directory(dir, ec)) {
        throw ContentError(dir.generic_string(), {},
                           "the content directory does not exist; pass an existing folder with --content DIR");
    }
    auto& state = State();
    state.root = dir;
    state.set = true;
    // Raised even when the same folder is set again, so that reads as a change too.
    state.generation++;
}

bool Content::HasRoot() { return State().set; }

const std::filesystem::path& Content::Root() {
    auto& state = State();
    if (!state.set) {
        throw InvalidOperationException(
            "The content root is not set: call eng::Content::Configure(options.contentDir, <built-in folder>) at "
            "start-up, before loading scenes, templates or resources");
    }
    return state.root;
}

std::filesystem::path Content::Path(std::string_view relative) { return Root() / std::filesystem::path(relative); }

std::uint64_t Content::Generation() { return State().generation; }

bool Content::IsPlainName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= is needed to see an empty last part: for "a/" start becomes 2, equal to the size, and
    // the empty part is refused. Without a trailing slash start ends at size + 1.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace eng
