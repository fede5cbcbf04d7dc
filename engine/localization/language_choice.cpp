/*
 * Tests one locale against the whole table before looking at the next, so a loose match for an
 * earlier locale beats an exact match for a later one.
 */
#include "engine/localization/language_choice.h"

#include <algorithm>
#include <optional>

#include "engine/localization/language_code.h"

namespace eng {
namespace {

bool Has(std::span<const std::string> available, std::string_view code) {
    return std::find(available.begin(), available.end(), code) != available.end();
}

std::optional<std::string> Match(std::span<const std::string> available, const PreferredLocale& locale) {
    const auto language = CanonicalLanguageCode(locale.language);
    if (!language) return std::nullopt;
    if (!locale.country.empty()) {
        // A country that makes no valid code is passed over, and the search goes on with the
        // language alone.
        if (const auto full = CanonicalLanguageCode(locale.language + "-" + locale.country); full && Has(available, *full)) {
            return full;
        }
    }
    if (Has(available, *language)) return language;
    const std::string_view primary = PrimaryLanguage(*language);
    // With columns en and pt-BR and the locale pt/PT, neither "pt-PT" nor "pt" is found, so this
    // loop returns "pt-BR".
    for (const auto& code : available) {
        if (PrimaryLanguage(code) == primary) return code;
    }
    return std::nullopt;
}

}  // namespace

std::string ChooseLanguage(std::span<const std::string> available, std::span<const PreferredLocale> preferred) {
    for (const auto& locale : preferred) {
        if (auto code = Match(available, locale)) return *code;
    }
    if (Has(available, kFallbackLanguage)) return std::string(kFallbackLanguage);
    return available.empty() ? std::string() : available.front();
}

}  // namespace eng
