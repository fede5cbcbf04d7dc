// Language codes in their canonical form, and which table language the user's preferred
// locales pick.
#include "engine/localization/language_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/localization/language_code.h"

namespace {

using eng::PreferredLocale;

TEST(CanonicalLanguageCode, NormalisesCaseAndSeparatorsAndRejectsWhatIsNoCode) {
    // A nullopt means the text is refused. Otherwise an underscore becomes a hyphen, the language
    // goes to lower case, a four-letter part gets a capital first letter and a two-letter country
    // goes to upper case: sr-latn-rs becomes sr-Latn-RS. Three letters are accepted as a language
    // (fil), four are not (engl).
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"en", "en"},           {"RU", "ru"},         {"pt_br", "pt-BR"},     {"pt-BR", "pt-BR"},
        {"zh-hant", "zh-Hant"}, {"es-419", "es-419"}, {"fil", "fil"},         {"sr-latn-rs", "sr-Latn-RS"},
        {"", std::nullopt},     {"e", std::nullopt},  {"engl", std::nullopt}, {"English", std::nullopt},
        {"C", std::nullopt},    {"en-", std::nullopt}, {"en--US", std::nullopt}, {"e1", std::nullopt},
        {"ru RU", std::nullopt}, {"en-toolongsubtag", std::nullopt},
    };
    for (const auto& [code, canonical] : cases) EXPECT_EQ(eng::CanonicalLanguageCode(code), canonical) << code;
}

// The chosen text is one of the available codes, or empty when there are none.
struct Choice {
    const char* label;
    std::vector<std::string> available;
    std::vector<PreferredLocale> preferred;
    std::string chosen;
};

void PrintTo(const Choice& c, std::ostream* os) { *os << c.label; }

class LanguageChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(LanguageChoice, PicksTheFirstPreferredLocaleTheTableServes) {
    const auto& c = GetParam();
    EXPECT_EQ(eng::ChooseLanguage(c.available, c.preferred), c.chosen);
}

// The locales are tried in order, and each is tried in full before the next: the exact language
// and country, then the bare language, then another variant of the language. After the last come
// English and then the first language listed. So with en, pt-BR and ru available, pt-PT followed
// by ru-RU picks pt-BR, although ru would match its own locale more closely.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageChoice,
    ::testing::Values(
        Choice{"the first preferred language", {"en", "ru"}, {{"ru", "RU"}, {"en", "US"}}, "ru"},
        Choice{"an unserved language gives way to the next", {"en", "ru"}, {{"de", "DE"}, {"ru", ""}}, "ru"},
        Choice{"nothing served falls back to English", {"ru", "en"}, {{"de", "DE"}, {"fr", ""}}, "en"},
        Choice{"no preferred locales fall back to English", {"ru", "en"}, {}, "en"},
        Choice{"without English the first language", {"ru", "uk"}, {}, "ru"},
        Choice{"no languages at all", {}, {{"en", ""}}, ""},
        Choice{"language and country match exactly", {"en", "pt", "pt-BR"}, {{"pt", "BR"}}, "pt-BR"},
        Choice{"a country the table lacks takes the bare language", {"en", "pt", "pt-BR"}, {{"pt", "PT"}}, "pt"},
        Choice{"the bare language beats a variant listed before it", {"en", "pt-BR", "pt"}, {{"pt", "PT"}}, "pt"},
        Choice{"another variant of the language beats English", {"en", "pt-BR"}, {{"pt", "PT"}}, "pt-BR"},
        Choice{"a closer match of a later locale does not beat an earlier locale", {"en", "pt-BR", "ru"},
               {{"pt", "PT"}, {"ru", "RU"}}, "pt-BR"},
        Choice{"case does not matter", {"en", "ru"}, {{"RU", "ru"}}, "ru"},
        Choice{"C and POSIX locales are skipped", {"en", "ru"}, {{"C", ""}, {"POSIX", ""}, {"ru", ""}}, "ru"}));

}  // namespace
