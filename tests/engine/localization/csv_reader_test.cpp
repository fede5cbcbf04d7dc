// Splitting spreadsheet exports into rows: quoting, line ends, and broken files reported
// with the file and the line.
#include "engine/localization/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/line_error.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Fields and Lines each take one half of a record, so a case can be compared as plain vectors
// without spelling out the other half.
Rows Fields(const std::vector<eng::CsvRecord>& records) {
    Rows out;
    for (const auto& r : records) out.push_back(r.fields);
    return out;
}

std::vector<int> Lines(const std::vector<eng::CsvRecord>& records) {
    std::vector<int> out;
    for (const auto& r : records) out.push_back(r.line);
    return out;
}

struct WellFormed {
    const char* label;
    std::string text;
    Rows rows;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WellFormed; a failure then shows the label instead of a dump of the bytes.
void PrintTo(const WellFormed& c, std::ostream* os) { *os << c.label; }

class CsvReading : public ::testing::TestWithParam<WellFormed> {};

// The text is passed in directly; "t.csv" is just the name for error messages.
TEST_P(CsvReading, SplitsFieldsAsWritten) {
    EXPECT_EQ(Fields(eng::ReadCsv(GetParam().text, "t.csv")), GetParam().rows);
}

// Cases that are easy to break: a CRLF inside quotes becomes a single line feed, a trailing comma
// adds an empty last field ("C," gives C and an empty text even without a line end), and an empty
// line makes no record at all. Spaces next to commas are kept.
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvReading,
    ::testing::Values(
        WellFormed{"plain fields", "Key,en\nA,a\n", {{"Key", "en"}, {"A", "a"}}},
        WellFormed{"no line end at the end", "A,a", {{"A", "a"}}},
        WellFormed{"a comma inside quotes", "A,\"one, two\"\n", {{"A", "one, two"}}},
        WellFormed{"doubled quotes", "A,\"say \"\"hi\"\"\"\n", {{"A", "say \"hi\""}}},
        WellFormed{"a line break inside quotes", "A,\"one\ntwo\"\nB,b\n", {{"A", "one\ntwo"}, {"B", "b"}}},
        WellFormed{"CRLF line ends, also inside quotes", "A,\"one\r\ntwo\"\r\nB,b\r\n", {{"A", "one\ntwo"}, {"B", "b"}}},
        WellFormed{"lone CR line ends", "A,a\rB,b\r", {{"A", "a"}, {"B", "b"}}},
        WellFormed{"empty fields and a trailing comma", "A,,\n,B\nC,", {{"A", "", ""}, {"", "B"}, {"C", ""}}},
        WellFormed{"an empty quoted field", "A,\"\"\n", {{"A", ""}}},
        WellFormed{"empty lines are skipped", "\nA,a\n\n\r\nB,b\n\n", {{"A", "a"}, {"B", "b"}}},
        WellFormed{"a byte-order mark is skipped", "\xEF\xBB\xBFKey,en\n", {{"Key", "en"}}},
        WellFormed{"Cyrillic and other UTF-8", "STR_PLAY,Играть,\"Ёж, «ёлка»\"\n",
                   {{"STR_PLAY", "Играть", "Ёж, «ёлка»"}}},
        WellFormed{"spaces are part of the text", " A , a \n", {{" A ", " a "}}},
        WellFormed{"an empty file", "", {}},
        WellFormed{"a tab is text, not a control byte", "A,\"a\tb\"\n", {{"A", "a\tb"}}}));

TEST(CsvReader, EachRowKnowsTheLineItStartsOnPastMultiLineTexts) {
    const auto records = eng::ReadCsv("Key,en\nA,\"one\ntwo\nthree\"\n\nB,b\n", "t.csv");
    EXPECT_EQ(Lines(records), (std::vector<int>{1, 2, 6}));
    // Lone CRs end lines inside a quoted text as they do between rows; the CR stays in the text.
    const auto oldMac = eng::ReadCsv("Key,en\rA,\"one\rtwo\"\rB,b\r", "t.csv");
    EXPECT_EQ(Lines(oldMac), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(oldMac[1].fields[1], "one\rtwo");
}

using Malformed = localization_test::MalformedCase;

class CsvErrors : public ::testing::TestWithParam<Malformed> {};

TEST_P(CsvErrors, NameTheFileAndTheLine) {
    const auto& c = GetParam();
    const std::string file = "content/localization/terms.csv";
    // The file name must come back unchanged in the error, as ExpectLineError compares it and the
    // whole message built around the problem.
    localization_test::ExpectLineError([&] { eng::ReadCsv(c.text, file); }, file, c.line, c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvErrors,
    ::testing::Values(
        Malformed{"a quote never closed names the line it opened on", "Key,en\nA,\"open\nB,b\nC,c\n", 2,
                  "never closed"},
        Malformed{"text after a closing quote", "Key,en\nA,\"a\"b\n", 2, "after the closing quote of field 2"},
        Malformed{"a quote inside an unquoted field", "Key,en\nA,say \"hi\"\n", 2, "a quote inside field 2"},
        Malformed{"a broken quote after a multi-line text", "A,\"x\ny\"\nB,\"b\"c\n", 3, "after the closing quote"},
        Malformed{"bytes that are not UTF-8", "Key,en\nA,a\nB,\xC0\xAF\n", 3, "not UTF-8"},
        Malformed{"a cut-off UTF-8 sequence", "Key,en\nA,\xD0", 2, "not UTF-8"},
        Malformed{"an encoded surrogate", "A,\xED\xA0\x80\n", 1, "not UTF-8"},
        Malformed{"a Windows-1251 export", "Key,ru\nA,\xC8\xE3\xF0\xE0\xF2\xFC\n", 2, "save the table as UTF-8"},
        Malformed{"bad UTF-8 after lone-CR line ends", "Key,en\rA,a\rB,\xC0\r", 3, "not UTF-8"},
        // A NUL would cut the text short wherever it reaches a C string.
        Malformed{"a NUL in a field", std::string("Key,en\nA,a\0b\n", 13), 2, "the control byte NUL (0x00)"},
        Malformed{"a NUL on a later line of a quoted text", std::string("Key,en\nA,\"one\ntw\0o\"\n", 19), 3,
                  "the control byte NUL (0x00)"},
        Malformed{"an escape character", "Key,en\nA,\x1B[31mred\n", 2, "the control byte 0x1B"},
        Malformed{"a form feed in a key", "Key,en\n\fA,a\n", 2, "the control byte 0x0C"},
        Malformed{"a DEL", "Key,en\nA,a\x7F\n", 2, "the control byte 0x7F"}));

}  // namespace
