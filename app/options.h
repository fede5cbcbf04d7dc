#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/log_listener.h"

namespace duelwise {

// What the command line asked for; unset fields keep the game's defaults.
struct Options {
    bool headless = false;
    bool help = false;
    bool debugOverlay = false;              // the developer's frame counter and lines, drawn on top
    bool fixedStep = false;                 // a window's frames each stand for 1/60 s, as headless ones do
    std::optional<std::int64_t> frames;     // stop after this many frames (at least 1)
    std::optional<std::uint64_t> seed;      // seed of the engine's random source
    std::string dataDir;                    // empty: the system's per-user data folder
    std::string contentDir;                 // empty: the content folder built into the game
    std::string screenshot;                 // PNG file of the last frame; empty: none
    LogLevel logLevel = LogLevel::Warning;  // how much of the log reaches standard error (and the log file)
    std::string logFile;                    // the log is also appended to this file; empty: none
    std::string scene;                      // open this content scene instead of the start-up; empty: none
    std::string inputScript;                // scripted input to play (engine/platform/input_script.h); empty: none
};

// Parses the arguments after the program name. Options take their value as the
// next argument or after '=' (--frames 60, --frames=60); each may be given once.
// On a bad command line returns nullopt and sets `error` to a message that names
// the offending option or argument.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// The --help text.
std::string UsageText();

}  // namespace duelwise
