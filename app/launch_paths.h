#pragma once
// The folders and files the command line names, checked against the disk.
#include <filesystem>
#include <optional>
#include <string>

#include "app/options.h"

namespace duelwise {

// The paths a run uses; an empty `dataDir` means the system's per-user folder.
struct LaunchPaths {
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    std::filesystem::path screenshot;  // empty: no screenshot
};

// Checks the path options: --data-dir is made if missing and must be a folder;
// --content must be an existing folder (default: `builtInContent`); the folder
// of --screenshot must exist and the file must not be a folder. On a bad one
// returns nullopt and sets `error` to a message naming the option and the path.
std::optional<LaunchPaths> CheckLaunchPaths(const Options& options, const std::filesystem::path& builtInContent,
                                            std::string& error);

}  // namespace duelwise
