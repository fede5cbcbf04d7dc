#pragma once
// Composite formatting: "{0} has {1}" with the arguments' text forms.
#include <span>
#include <string>
#include <string_view>

namespace Nimbrel::Utils {

// Replaces each "{n}" with args[n]; "{{" and "}}" stand for single braces. A placeholder
// with no argument, or anything else in braces (alignment, format strings, an unclosed
// brace), is left as written, so a malformed format never fails a log call.
std::string CompositeFormat(std::string_view format, std::span<const std::string> args);

}  // namespace Nimbrel::Utils
