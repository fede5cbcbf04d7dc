#pragma once
// The whole life of the executable, callable from tests.
#include <iosfwd>
#include <string>
#include <vector>

namespace duelwise {

// Exit codes of the executable.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFatal = 1;    // the game could not start or went down; the message says why
inline constexpr int kExitBadUsage = 2; // a bad command line; the message names the option

// Runs the game for the arguments after the program name: parses and checks the
// options, seeds the random source, opens the window (or the headless target),
// boots the game, runs it and writes the screenshot. Help goes to `out`,
// messages to `err`, each starting with "duelwise: ". Returns the exit code.
int RunMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace duelwise
