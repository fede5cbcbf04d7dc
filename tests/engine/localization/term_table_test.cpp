// The localization table as the game reads it: languages from the header, terms in table
// order, and every authoring mistake reported with the file and the line.
#include "engine/localization/term_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/temp_content_dir.h"
#include "engine/localization/line_error.h"

namespace {

using eng::TermTable;

TEST(TermTable, KeepsTermsInTableOrderWithTheirTextsPerLanguage) {
    const auto table = TermTable::Parse(
        "Key,EN,ru_RU\n"
        "key_Q1,Which is a fruit?,Что из этого фрукт?\n"
        "STR_PLAY,PLAY,ИГРАТЬ\n"
        "key_Q1_right,\"Apple, red\",\"Яблоко, красное\"\n"
        "STR_EMPTY,Only English,\n",
        "t.csv");

    // Language codes are normalised on reading: "EN" becomes "en" and "ru_RU" becomes "ru-RU", so
    // lookups below use the normalised form.
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en", "ru-RU"}));
    EXPECT_EQ(table.TermNames(), (std::vector<std::string>{"key_Q1", "STR_PLAY", "key_Q1_right", "STR_EMPTY"}));
    EXPECT_EQ(table.Text(*table.TermIndex("STR_PLAY"), *table.LanguageIndex("ru-RU")), "ИГРАТЬ");
    // The quotes keep the comma inside one field and are not part of the text themselves.
    EXPECT_EQ(table.Text(2, 0), "Apple, red");
    // An empty translation is accepted and returned as it is; the table neither reports it nor
    // substitutes the English text.
    EXPECT_EQ(table.Text(3, 1), "");
    EXPECT_EQ(table.Line(3), 5);
    EXPECT_EQ(table.TermIndex("str_play"), std::nullopt) << "keys are case-sensitive";
    // With four terms the last valid row is 3, so 4 is the first index out of range.
    EXPECT_THROW(table.Text(4, 0), std::out_of_range);
}

TEST(TermTable, SkipsRowsOfNothingButSeparators) {
    const auto table = TermTable::Parse("Key,en,ru\n,,\nA,a,а\n,,\n", "t.csv");
    EXPECT_EQ(table.TermNames(), (std::vector<std::string>{"A"}));
}

TEST(TermTable, AHeaderOnlyTableHasNoTerms) {
    const auto table = TermTable::Parse("Key,en\n", "t.csv");
    EXPECT_TRUE(table.TermNames().empty());
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en"}));
}

using Broken = localization_test::MalformedCase;

// Each parameter pairs a malformed table with the line and the problem text its error must carry.
class TermTableErrors : public ::testing::TestWithParam<Broken> {};

TEST_P(TermTableErrors, NameTheFileAndTheLine) {
    const auto& c = GetParam();
    testing_content::TempContentDir content;
    // The text goes through a real file because the error must name the path that was given to
    // Read.
    const std::string file = content.Write("localization/terms.csv", c.text);
    localization_test::ExpectLineError([&] { TermTable::Read(file); }, file, c.line, c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TermTableErrors,
    ::testing::Values(
        Broken{"an empty file", "", 1, "missing header"},
        Broken{"only empty lines", "\n\n", 1, "missing header"},
        Broken{"a term where the header belongs", "STR_PLAY,PLAY,ИГРАТЬ\n", 1, "missing header"},
        Broken{"a header naming no language", "Key\nA\n", 1, "names no language"},
        Broken{"a language name instead of a code", "Key,English,Russian\n", 1,
               "column 2: \"English\" is not a language code"},
        Broken{"an empty header cell", "Key,en,\n", 1, "column 3: \"\" is not a language code"},
        Broken{"a language listed twice", "Key,en,ru,RU\n", 1, "language \"ru\" is listed twice (columns 3 and 4)"},
        Broken{"no English column", "Key,ru,de\nA,а,a\n", 1, "no \"en\" column"},
        Broken{"a row with too few fields", "Key,en,ru\nA,a,а\nB,b\n", 3, "2 fields where the header has 3"},
        Broken{"a row with an unquoted comma", "Key,en,ru\nA,one, two,раз\n", 2, "4 fields where the header has 3"},
        Broken{"an empty key", "Key,en,ru\n,a,а\n", 2, "empty key"},
        Broken{"a key with spaces around it", "Key,en\nSTR_PLAY ,PLAY\n", 2, "has spaces around it"},
        Broken{"a key defined twice", "Key,en\nA,a\nB,b\n\nA,again\n", 5, "\"A\" is already defined on line 2"},
        Broken{"a quote never closed", "Key,en\nA,a\nB,\"b\nC,c\n", 3, "never closed"},
        Broken{"a row after a multi-line text", "Key,en\nA,\"a\nb\"\nB\n", 4, "1 field where the header has 2"}));

TEST(TermTable, AFileThatCannotBeReadIsAnErrorNamingItAndWhy) {
    testing_content::TempContentDir content;
    // Writing a file beneath it turns "folder.csv" into a directory, despite its extension.
    content.Write("localization/folder.csv/inside.txt", "");
    struct Case {
        std::string file;
        std::string problem;
    };
    const Case cases[] = {
        {content.FileName("localization/none.csv"), "file not found"},
        // Read as a file, a folder would be an empty table ("missing header").
        {content.FileName("localization/folder.csv"), "is a folder, expected a CSV table"},
    };
    for (const auto& c : cases) {
        try {
            TermTable::Read(c.file);
            // Reached only when Read returns normally; an exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.Problem(), c.problem) << e.what();
        }
    }
}

}  // namespace
