/*
 * Checks the path options in turn and stops at the first bad one, leaving its message in the
 * caller's error string. An empty option is not checked: the data folder and screenshot stay
 * empty, and the content folder becomes the built-in one, taken as it is.
 */
#include "app/launch_paths.h"

#include <system_error>

namespace duelwise {
namespace fs = std::filesystem;

std::optional<LaunchPaths> CheckLaunchPaths(const Options& options, const fs::path& builtInContent,
                                            std::string& error) {
    LaunchPaths paths;
    // Passing this makes the filesystem calls report failure here instead of throwing.
    std::error_code ec;
    auto fail = [&](std::string message) {
        error = std::move(message);
        return std::nullopt;
    };

    if (!options.dataDir.empty()) {
        paths.dataDir = options.dataDir;
        if (fs::exists(paths.dataDir, ec) && !fs::is_directory(paths.dataDir, ec)) {
            return fail("option --data-dir: '" + options.dataDir + "' is a file, not a folder");
        }
        // Returns false for a folder that already exists, so success is judged by the error code.
        fs::create_directories(paths.dataDir, ec);
        if (ec) return fail("option --data-dir: cannot make the folder '" + options.dataDir + "': " + ec.message());
    }

    if (!options.contentDir.empty()) {
        paths.contentDir = options.contentDir;
        if (!fs::is_directory(paths.contentDir, ec)) {
            return fail("option --content: there is no folder '" + options.contentDir + "'");
        }
    } else {
        paths.contentDir = builtInContent;
    }

    if (!options.screenshot.empty()) {
        paths.screenshot = options.screenshot;
        if (fs::is_directory(paths.screenshot, ec)) {
            return fail("option --screenshot: '" + options.screenshot + "' is a folder; give a file name such as shot.png");
        }
        // Empty for a bare name such as shot.png, which lands in the current folder.
        const fs::path folder = paths.screenshot.parent_path();
        if (!folder.empty() && !fs::is_directory(folder, ec)) {
            return fail("option --screenshot: the folder '" + folder.string() + "' does not exist");
        }
    }
    return paths;
}

}  // namespace duelwise
