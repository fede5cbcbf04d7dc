/*
 * Checks the step from text to JSON document, both from files and from strings. Whatever goes
 * wrong, an unreadable file, a syntax error, a repeated key, a huge number or too much nesting,
 * must arrive as a ContentError with the file name. Syntax errors and limits carry a line and
 * column counted from 1, while a repeated key carries its field path. ReadJsonFile is used where
 * the file itself matters, and ParseJson where only the text does.
 */
#include "engine/content/json_file.h"

#include <gtest/gtest.h>

#include "engine/content/content_error.h"
#include "engine/content/temp_content_dir.h"

namespace {

using eng::ContentError;

TEST(ContentJsonFile, ReadsAFileIntoJson) {
    testing_content::TempContentDir dir;
    dir.Write("a.json", R"({"objects": [{"name": "App"}]})");
    auto doc = eng::ReadJsonFile(dir.Root() / "a.json");
    EXPECT_EQ(doc["objects"][0]["name"], "App");
}

TEST(ContentJsonFile, SyntaxErrorsGiveTheLineAndColumnWhereReadingStopped) {
    struct Case {
        const char* text;
        int line, column;
    };
    // The position is that of the last character read. In the first text it is the closing quote
    // of "b", at column 5, since the whole string was read before the missing comma showed. In
    // "tru}" it is the brace at column 10, where an "e" was needed.
    for (const Case& c : {Case{"{\n  \"a\": 1\n  \"b\": 2\n}", 3, 5}, Case{"[1, 2,, 3]", 1, 7},
                          Case{"{\"a\": tru}", 1, 10}, Case{"{\"a\": 1}\n\n x", 3, 2}}) {
        try {
            eng::ParseJson(c.text, "x.json");
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "x.json");
            EXPECT_EQ(e.Line(), c.line) << c.text;
            EXPECT_EQ(e.Column(), c.column) << c.text;
            EXPECT_EQ(e.Problem().rfind("invalid JSON: ", 0), 0u) << e.Problem();
            // The library's own prefix and position are not repeated in the problem.
            EXPECT_EQ(e.Problem().find("json.exception"), std::string::npos) << e.Problem();
        }
    }
}

TEST(ContentJsonFile, AKeyWrittenTwiceIsAnErrorAtItsPathBecauseJsonWouldDropOne) {
    // "type" is written as both Y and Z in the second component of the second object, which
    // counted from 0 is objects[1].components[1].
    const char* text = R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "X"}, {"type": "Y", "type": "Z"}]}]})";
    try {
        eng::ParseJson(text, "s.json");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.Field(), "objects[1].components[1].type");
    }
    // The same key in different objects is fine.
    EXPECT_NO_THROW(eng::ParseJson(R"([{"a": 1}, {"a": 2}, {"b": {"a": 3}}])", "s.json"));
}

TEST(ContentJsonFile, FilesThatCannotBeReadAreErrorsNamingThePathAndWhy) {
    testing_content::TempContentDir dir;
    struct Case {
        std::string path;
        std::string problem;
    };
    // The paths are in generic form because File() is compared with them letter by letter. The
    // "/." ending names the temporary folder itself.
    const Case cases[] = {
        {(dir.Root() / "nope.json").generic_string(), "file not found"},
        // A folder opens like a file on Linux and reads as nothing: never an empty document.
        {(dir.Root() / ".").generic_string(), "is a folder, expected a JSON file"},
        // The kernel opens this file for anyone and fails every read of its first page.
        {"/proc/self/mem", "cannot be read: Input/output error"},
    };
    for (const auto& c : cases) {
        try {
            eng::ReadJsonFile(c.path);
            ADD_FAILURE() << c.path;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), c.path);
            EXPECT_TRUE(e.Field().empty());
            EXPECT_EQ(e.Problem(), c.problem);
        }
    }
}

// What the library itself refuses comes back as a ContentError at a line and column, never
// as one of the library's own exceptions, which name no file.
TEST(ContentJsonFile, ErrorsTheLibraryRaisesItselfNameTheLineAndColumn) {
    // Exactly as many arrays as the limit allows, which must still parse.
    const std::string deep = std::string(eng::kMaxJsonDepth, '[') + std::string(eng::kMaxJsonDepth, ']');
    // The same number of arrays inside an object, which takes one level itself, so the last
    // opening bracket goes over the limit. On the second line the first bracket is at column 7,
    // hence the expected column 7 + kMaxJsonDepth - 1.
    const std::string tooDeep = "{\"a\": \"[[[\",\n \"b\": " + std::string(eng::kMaxJsonDepth, '[') +
                                std::string(eng::kMaxJsonDepth, ']') + "}";
    struct Case {
        const char* label;
        std::string text;
        int line, column;
        std::string problem;
    };
    // Numbers are reported where they start: 1e400 at column 12, and -2e999 at its minus sign,
    // column 5. The lone surrogate is noticed at the closing quote, column 9, where its second
    // half should have followed. The control byte row passes the length 7, as the text would
    // otherwise end at its zero byte.
    const Case cases[] = {
        {"a number beyond a double, at its first digit", "{\n  \"speed\": 1e400\n}", 2, 12,
         "the number 1e400 is beyond the range"},
        {"a negative one", "[1, -2e999]", 1, 5, "the number -2e999 is beyond the range"},
        // The brackets inside the string do not count; the array that goes one level too deep does.
        {"nesting past the limit", tooDeep, 2, 7 + static_cast<int>(eng::kMaxJsonDepth) - 1,
         "nested more than " + std::to_string(eng::kMaxJsonDepth) + " deep"},
        {"a text that is not UTF-8", "{\"a\": \"\xff\"}", 1, 8, "invalid JSON"},
        {"an escaped lone surrogate", "[\"\\ud800\"]", 1, 9, "invalid JSON"},
        {"a control byte in a string", std::string("[\"a\0b\"]", 7), 1, 4, "invalid JSON"},
    };
    for (const auto& c : cases) {
        try {
            eng::ParseJson(c.text, "x.json");
            ADD_FAILURE() << "parsed: " << c.label;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.label;
            EXPECT_EQ(e.Column(), c.column) << c.label;
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << c.label << ": " << e.what();
            EXPECT_EQ(e.Problem().find("json.exception"), std::string::npos) << e.Problem();
        } catch (const std::exception& e) {
            // Reports a foreign exception with its label and lets the remaining cases run.
            ADD_FAILURE() << c.label << ": not a ContentError: " << e.what();
        }
    }
    EXPECT_NO_THROW(eng::ParseJson(deep, "x.json")) << "the limit itself is allowed";
}

TEST(ContentJsonFile, ParsedDocumentsKeepEveryKindOfValue) {
    const auto doc = eng::ParseJson(
        R"({"n": null, "t": true, "i": -3, "u": 18446744073709551615, "f": 0.5, "s": "x", "a": [1, [2]], "o": {"k": {}}})",
        "x.json");
    EXPECT_TRUE(doc["n"].is_null());
    EXPECT_EQ(doc["t"], true);
    EXPECT_EQ(doc["i"].get<int>(), -3);
    // 18446744073709551615 is 2^64 - 1, which is too large for a signed 64-bit integer and would
    // be rounded as a double. It survives exactly only if it is kept as unsigned.
    EXPECT_TRUE(doc["u"].is_number_unsigned());
    EXPECT_EQ(doc["u"].get<std::uint64_t>(), 18446744073709551615ull);
    EXPECT_EQ(doc["f"].get<double>(), 0.5);
    EXPECT_EQ(doc["s"], "x");
    // Comparing the compact text checks nesting and values together, and shows that the inner
    // array has not been flattened.
    EXPECT_EQ(doc["a"].dump(), "[1,[2]]");
    EXPECT_EQ(doc["o"].dump(), R"({"k":{}})");
    EXPECT_EQ(eng::ParseJson("7", "x.json"), 7) << "a bare value is a document too";
}

}  // namespace
