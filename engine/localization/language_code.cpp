/*
 * Turns differently written language codes into one spelling, so that plain string comparison is
 * enough to match them. The code is cut at each separator, and every piece is checked before it is
 * appended in its canonical case; one bad piece rejects the whole code.
 */
#include "engine/localization/language_code.h"

#include <cctype>

namespace eng {
namespace {

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
// The cast matters because std::tolower is undefined for negative values other than EOF, which a
// plain char may hold.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool AllAlpha(std::string_view s) {
    for (char c : s) {
        if (!IsAsciiAlpha(c)) return false;
    }
    return true;
}

// One subtag after the first, cased the way BCP 47 recommends.
std::string CaseSubtag(std::string_view subtag) {
    std::string out;
    for (std::size_t i = 0; i < subtag.size(); ++i) {
        const char c = subtag[i];
        if (subtag.size() == 2 && AllAlpha(subtag)) {
            out += Upper(c);
        } else if (subtag.size() == 4 && AllAlpha(subtag)) {
            out += i == 0 ? Upper(c) : Lower(c);
        } else {
            out += Lower(c);
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> CanonicalLanguageCode(std::string_view code) {
    std::string out;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t end = code.find_first_of("-_", start);
        // After a trailing separator, start equals the size and substr gives an empty view, so
        // "pt-" and "pt__BR" are both rejected as having an empty subtag.
        const std::string_view subtag = code.substr(start, end == std::string_view::npos ? code.npos : end - start);
        if (first) {
            if (subtag.size() < 2 || subtag.size() > 3 || !AllAlpha(subtag)) return std::nullopt;
            for (char c : subtag) out += Lower(c);
            first = false;
        } else {
            if (subtag.empty() || subtag.size() > 8) return std::nullopt;
            for (char c : subtag) {
                if (!IsAsciiAlpha(c) && !IsAsciiDigit(c)) return std::nullopt;
            }
            out += '-';
            out += CaseSubtag(subtag);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// Without a '-', find gives npos and the whole code is returned. The result is a view into the
// argument, which must outlive it.
std::string_view PrimaryLanguage(std::string_view canonicalCode) {
    return canonicalCode.substr(0, canonicalCode.find('-'));
}

}  // namespace eng
