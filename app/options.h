#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace duelwise {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;       // empty: the user's data directory from SDL
    std::string contentDir;    // empty: the built-in content folder
    std::string screenshot;    // PNG of the last frame
};

// Parses argv; on a bad option returns nullopt and puts a message naming it in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// The --help text.
std::string UsageText();

}  // namespace duelwise
