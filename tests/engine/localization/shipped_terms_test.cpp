// The table shipped with the game loads and has an English and a Russian text for every term.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/localization/term_table.h"

namespace {

std::filesystem::path ShippedTable() {
    // This file is <checkout>/tests/engine/localization/shipped_terms_test.cpp.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content" /
           "localization" / "terms.csv";
}

bool HasCyrillic(const std::string& text) {
    // Cyrillic letters U+0400..U+04FF are encoded with a lead byte 0xD0..0xD3.
    for (unsigned char c : text) {
        if (c >= 0xD0 && c <= 0xD3) return true;
    }
    return false;
}

bool HasLatinWord(const std::string& text) {
    int run = 0;
    for (unsigned char c : text) {
        run = ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) ? run + 1 : 0;
        if (run >= 3) return true;
    }
    return false;
}

// A quiz answer may read the same in every language: a number, a unit, a chemical symbol,
// or the name of a picture (an answer containing "IMAGE" is a sprite's name, not a text).
bool IsLanguageNeutralAnswer(const std::string& term, const std::string& en, const std::string& ru) {
    const bool answer = term.rfind("key_Q", 0) == 0 &&
                        (term.ends_with("_right") || term.ends_with("_wrong"));
    if (!answer || ru != en) return false;
    return en.find("IMAGE") != std::string::npos || !HasLatinWord(en);
}

TEST(ShippedTerms, EveryTermHasAnEnglishAndARussianText) {
    const auto table = eng::TermTable::Read(ShippedTable());
    const auto en = table.LanguageIndex("en");
    const auto ru = table.LanguageIndex("ru");
    ASSERT_TRUE(en && ru) << "languages: " << table.Languages().size();
    ASSERT_FALSE(table.TermNames().empty());
    for (std::size_t t = 0; t < table.TermNames().size(); ++t) {
        const std::string& term = table.TermNames()[t];
        EXPECT_FALSE(table.Text(t, *en).empty()) << term;
        const std::string& russian = table.Text(t, *ru);
        if (IsLanguageNeutralAnswer(term, table.Text(t, *en), russian)) continue;
        EXPECT_TRUE(HasCyrillic(russian)) << term << " has no Russian text: " << russian;
    }
}

TEST(ShippedTerms, TheTermsTheGameShowsAreThere) {
    const auto table = eng::TermTable::Read(ShippedTable());
    for (const char* term : {"STR_LOADING_DEFAULT", "STR_LOADING_SCENE", "STR_REGISTER_MANAGERS", "STR_LEVEL_NUMBER",
                             "STR_PLAY", "STR_COLLECTION", "STR_CONTINUE", "STR_RETRY", "STR_SETTINGS", "STR_SOUND",
                             "STR_VIBRATION", "STR_RATE_US", "STR_BUY", "STR_PRICE"}) {
        EXPECT_TRUE(table.TermIndex(term)) << term;
    }
}

TEST(ShippedTerms, TheLevelLabelLeavesTheNumberToTheTopPanel) {
    // The top panel writes "<text> {0}" itself; a placeholder in the text would show twice.
    const auto table = eng::TermTable::Read(ShippedTable());
    const auto row = table.TermIndex("STR_LEVEL_NUMBER");
    ASSERT_TRUE(row);
    for (std::size_t language = 0; language < table.Languages().size(); ++language) {
        EXPECT_EQ(table.Text(*row, language).find('{'), std::string::npos) << table.Languages()[language];
    }
}

TEST(ShippedTerms, ARussianSystemGetsTheRussianTexts) {
    eng::Localization localization(eng::FixedLocales({{"ru", "RU"}}));
    localization.Load(ShippedTable());
    EXPECT_EQ(localization.CurrentLanguage(), "ru");
    EXPECT_EQ(localization.Translate("STR_PLAY"), "ИГРАТЬ");
    EXPECT_EQ(localization.Translate("STR_RATE_US_TEXT"), "Поставьте нам оценку,\nэто очень нам поможет!");
}

}  // namespace
