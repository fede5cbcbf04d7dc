#pragma once
// Reading content files as JSON, with errors a content author can find in an editor.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// The deepest nesting of arrays and objects a content file may have. Content needs a
// dozen levels; the limit keeps code that walks a document recursively (copies, dumps,
// loaders of object trees) far from the end of the stack.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Parses `text`; `file` only names it in errors. Throws ContentError:
//  - for a syntax error, with the 1-based line and column where reading stopped: the
//    offending character, or the last character of the offending token ("tru}" is
//    reported at its "}");
//  - for a number beyond the range of a double (1e400), at the line and column of its
//    first character;
//  - for arrays and objects nested deeper than kMaxJsonDepth, at the bracket that goes
//    one level too deep;
//  - for a key written twice in one object (JSON would silently keep the last one and
//    lose the first), naming the key's path.
nlohmann::json ParseJson(std::string_view text, const std::string& file);

// Reads and parses the file at `path`; errors name `path` as given. Throws ContentError
// when the file is missing, a folder or unreadable (see ReadContentFile) or not valid
// JSON (see ParseJson).
nlohmann::json ReadJsonFile(const std::filesystem::path& path);

// A short description of a JSON value for messages: its kind and, for small values,
// the value itself ("a string (\"fast\")", "an array of 2 elements").
std::string DescribeJson(const nlohmann::json& value);

}  // namespace eng
