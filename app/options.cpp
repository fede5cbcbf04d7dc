/*
 * Turns the argument list into Options in one pass, stopping at the first mistake. Each argument
 * is split from any "=value", recognised as a flag or an option with a value, checked for
 * repetition, and then stored after a check that fits its kind. Whether folders and files exist is
 * not looked at here. Help is only a flag in the result, so a mistake elsewhere on the line still
 * fails the parse.
 */
#include "app/options.h"

#include <charconv>
#include <set>

namespace duelwise {
namespace {

// Accepts the text only if the number uses all of it: "60x" stops at the x and is refused, as are
// an empty text, a leading space or plus sign, and a value too large for T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

// Written by hand, apart from the parser: a new option has to be added both here and to the name
// lists in ParseOptions.
std::string UsageText() {
    return "Usage: duelwise [options]\n"
           "  --headless          run without a window (540x960, fixed 60 Hz frame time;\n"
           "                      without --frames it keeps to real time until Ctrl-C\n"
           "                      or a failed start-up)\n"
           "  --frames N          stop after N frames (N >= 1)\n"
           "  --seed N            seed of the random source (unsigned integer)\n"
           "  --fixed-step        in a window too, every frame stands for 1/60 s whatever it\n"
           "                      took: with --seed and --input-script, the run repeats\n"
           "  --data-dir DIR      where the save store lives, made if missing\n"
           "                      (default: the user's data folder)\n"
           "  --content DIR       the content folder (default: the one built with the game)\n"
           "  --screenshot FILE   write a PNG of the last frame to FILE\n"
           "  --debug-overlay     show the developer's overlay (frame counter, frame rate)\n"
           "  --log-level LEVEL   how much of the log reaches standard error and the log file:\n"
           "                      error, warning (the default), info or off\n"
           "  --log-file FILE     also append the log to FILE\n"
           "  --scene NAME        open the content scene NAME (of scenes/scenes.json) alone,\n"
           "                      instead of the loading screen and the start-up\n"
           "  --input-script FILE play the taps, drags and keys of the JSON file FILE\n"
           "                      at their frames (see README.md)\n"
           "  -h, --help          show this text\n"
           "Options take their value as the next argument or after '=' (--frames=60).\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only names with two dashes are split, so "-h=1" stays whole and ends as an unknown
        // option.
        if (name.rfind("--", 0) == 0) {
            // The first '=' divides: "--content=a=b" gives the name "--content" and the value
            // "a=b". The value is copied out before the name is cut short.
            if (auto eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        auto fail = [&](std::string message) {
            error = std::move(message);
            return std::nullopt;
        };
        // The two lists together are all the names known here; a name in neither is refused below.
        const bool takesValue = name == "--frames" || name == "--seed" || name == "--data-dir" || name == "--content" ||
                                name == "--screenshot" || name == "--log-level" || name == "--log-file" ||
                                name == "--scene" || name == "--input-script";
        const bool isFlag = name == "--headless" || name == "--help" || name == "-h" || name == "--debug-overlay" ||
                            name == "--fixed-step";
        if (!takesValue && !isFlag) {
            // The leading dash only picks the wording; a lone "-" also counts as an unknown
            // option.
            if (name.rfind('-', 0) == 0) return fail("unknown option '" + name + "' (see --help)");
            return fail("unexpected argument '" + name + "': duelwise takes only options (see --help)");
        }
        // Both spellings of help share one entry, so "-h --help" counts as a repetition.
        const std::string canonical = name == "-h" ? "--help" : name;
        if (!seen.insert(canonical).second) return fail("option " + canonical + " is given more than once");
        // The chain below ends in headless without testing for it, so a flag added to the list
        // above needs its own branch there.
        if (isFlag) {
            // Tests whether a value was given, not whether it has text, so "--headless=" is
            // refused as well.
            if (inlineValue) return fail("option " + name + " takes no value, but got '" + *inlineValue + "'");
            (canonical == "--help"            ? options.help
             : canonical == "--debug-overlay" ? options.debugOverlay
             : canonical == "--fixed-step"    ? options.fixedStep
                                              : options.headless) = true;
            continue;
        }

        // Completes the sentence "option X needs ...". The last case serves --data-dir and
        // --content.
        const char* what = name == "--frames"      ? "a number of frames"
                           : name == "--seed"      ? "a number"
                           : name == "--log-level" ? "a level (error, warning, info or off)"
                           : name == "--screenshot" || name == "--log-file" || name == "--input-script" ? "a file name"
                           : name == "--scene"                                                          ? "a scene name"
                                                                                                        : "a directory";
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= args.size()) return fail("option " + name + " needs " + what);
            // Steps past the value so that the loop does not read it as an option. A single dash
            // is let through: "--frames -5" reaches the number check and gets its message. A value
            // that really starts with two dashes can be given after '='.
            value = args[++i];
            // "--data-dir --headless" is a forgotten value, not a folder named "--headless".
            if (value.rfind("--", 0) == 0)
                return fail("option " + name + " needs " + what + ", but got the option '" + value + "'");
        }

        if (name == "--frames") {
            std::int64_t n = 0;
            // "0" and "-5" parse as numbers and fail on the second test, so a stored frame count
            // is at least 1.
            if (!ParseNumber(value, n) || n < 1) {
                return fail("option --frames needs a whole number of at least 1, not '" + value + "'");
            }
            options.frames = n;
        } else if (name == "--seed") {
            std::uint64_t seed = 0;
            // An unsigned type takes no minus sign, so "-1" is refused instead of wrapping round
            // to a huge seed; 0 is a valid seed.
            if (!ParseNumber(value, seed)) {
                return fail("option --seed needs an unsigned whole number (0 to 18446744073709551615), not '" + value +
                            "'");
            }
            options.seed = seed;
        } else if (name == "--log-level") {
            const auto level = ParseLogLevel(value);
            if (!level) return fail("option --log-level needs error, warning, info or off, not '" + value + "'");
            options.logLevel = *level;
        } else if (name == "--scene") {
            // An empty value, as in "--scene=", must not be stored, because an empty field means
            // the option was not given. The same holds for the file and folder options below.
            if (value.empty()) return fail("option --scene needs a scene name, not an empty value");
            options.scene = value;
        } else if (name == "--log-file" || name == "--input-script") {
            if (value.empty()) return fail("option " + name + " needs a file name, not an empty value");
            (name == "--log-file" ? options.logFile : options.inputScript) = value;
        } else {
            // Three options remain here, and the choice below falls to screenshot without testing
            // its name; a new option with a value needs its own case before that.
            if (value.empty()) return fail("option " + name + " needs " + what + ", not an empty value");
            (name == "--data-dir"  ? options.dataDir
             : name == "--content" ? options.contentDir
                                   : options.screenshot) = value;
        }
    }
    return options;
}

}  // namespace duelwise
