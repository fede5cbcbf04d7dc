/*
 * Builds the result in one pass from left to right; inserted arguments are not scanned again, so
 * braces inside them stay as they are.
 */
#include "utils/composite_format.h"

#include <cctype>

namespace Nimbrel::Utils {

std::string CompositeFormat(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Tested before placeholders, so "{{0}}" gives "{0}" whatever the arguments.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        std::size_t end = i + 1;
        std::size_t index = 0;
        // Stopping once index reaches the argument count keeps long numbers from overflowing: with
        // two arguments, "{123}" stops at 12 and is kept as written.
        while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end])) && index < args.size()) {
            index = index * 10 + static_cast<std::size_t>(format[end] - '0');
            ++end;
        }
        const bool placeholder = end > i + 1 && end < format.size() && format[end] == '}' && index < args.size();
        if (placeholder) {
            out += args[index];
            i = end;
        } else {
            out += c;  // not ours: keep the brace and go on with what follows it
        }
    }
    return out;
}

}  // namespace Nimbrel::Utils
