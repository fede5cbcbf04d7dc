#include "app/options.h"

#include <charconv>

namespace duelwise {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::string UsageText() {
    return "Usage: duelwise [options]\n"
           "  --headless          run without a window (fixed 60 Hz frame time)\n"
           "  --frames N          stop after N frames (N >= 1)\n"
           "  --seed N            seed of the random source (unsigned integer)\n"
           "  --data-dir DIR      where the save store lives (default: the user's data directory)\n"
           "  --content DIR       the content folder (default: the one installed with the game)\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --help              show this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            auto* v = value("a number of frames");
            if (!v) return std::nullopt;
            std::int64_t n = 0;
            if (!ParseNumber(*v, n) || n < 1) {
                error = "option --frames needs a whole number of at least 1, not '" + *v + "'";
                return std::nullopt;
            }
            options.frames = n;
        } else if (arg == "--seed") {
            auto* v = value("a number");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, options.seed)) {
                error = "option --seed needs an unsigned whole number, not '" + *v + "'";
                return std::nullopt;
            }
            options.seedGiven = true;
        } else if (arg == "--data-dir" || arg == "--content" || arg == "--screenshot") {
            auto* v = value(arg == "--screenshot" ? "a file name" : "a directory");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "option " + arg + " needs a non-empty value";
                return std::nullopt;
            }
            (arg == "--data-dir" ? options.dataDir : arg == "--content" ? options.contentDir : options.screenshot) = *v;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace duelwise
