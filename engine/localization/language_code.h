#pragma once
// Language codes as the localization table and the system write them: "en", "ru", "pt-BR".
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The language every other one falls back to; the table must have it.
inline constexpr std::string_view kFallbackLanguage = "en";

// The canonical form of a language code, or nullopt when `code` is not one. A code is a
// primary language of 2 or 3 ASCII letters, then optional subtags of 1 to 8 letters or
// digits, separated by '-' or '_' ("pt_BR" is how POSIX locales write "pt-BR"). Canonical:
// '-' separators, the language in lower case, a 2-letter region in upper case, a 4-letter
// script capitalised ("zh-Hant"), anything else in lower case. Codes are compared in this
// form, so "RU", "ru" and "ru" written by a spreadsheet all name the same column.
std::optional<std::string> CanonicalLanguageCode(std::string_view code);

// The primary language of a canonical code: "pt" for "pt-BR".
std::string_view PrimaryLanguage(std::string_view canonicalCode);

}  // namespace eng
