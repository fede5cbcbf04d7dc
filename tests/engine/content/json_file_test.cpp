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

TEST(ContentJsonFile, MissingFilesAndFoldersAreErrorsNamingThePath) {
    testing_content::TempContentDir dir;
    for (const char* relative : {"nope.json", "."}) {
        try {
            eng::ReadJsonFile(dir.Root() / relative);
            ADD_FAILURE() << relative;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), (dir.Root() / relative).generic_string());
            EXPECT_TRUE(e.Field().empty());
        }
    }
}

}  // namespace
