// Every kind of authoring mistake comes back as a ContentError naming the file and the
// field (or the line and column of a syntax error), whatever loader reads the file.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/content_error.h"
#include "engine/scene/templates.h"
#include "engine/scene/scene_test_support.h"

namespace {

using scene_test::ContentTest;

// One broken template and the error expected for it. A row gives either a field path or a line and
// column, never both; a file whose top level is not an object has neither.
struct BrokenTemplate {
    const char* label;
    std::string text;
    std::string field;  // empty for syntax errors and whole-file problems
    int line;           // 0 unless it is a syntax error
    int column;
    std::string problem;  // a part of the problem text
};

// GoogleTest finds this by argument-dependent lookup and prints the label where it would otherwise
// dump the parameter's bytes.
void PrintTo(const BrokenTemplate& c, std::ostream* os) { *os << c.label; }

// Runs the ContentTest fixture once per row, so each mistake passes or fails as a test of its own.
class ContentErrors : public ContentTest, public ::testing::WithParamInterface<BrokenTemplate> {};

// Loads the broken text as a template and compares each part of the error, then the complete
// message built from those parts.
TEST_P(ContentErrors, NameTheFileAndTheFieldOfTheMistake) {
    const auto& c = GetParam();
    // The returned name is the form in which the error must give the file, so it is kept for both
    // comparisons below.
    const std::string file = content.Write("templates/Broken.json", c.text);
    try {
        eng::Templates::Load("Broken");
        FAIL() << "no error for " << c.label;
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.File(), file);
        EXPECT_EQ(e.Field(), c.field);
        EXPECT_EQ(e.Line(), c.line);
        EXPECT_EQ(e.Column(), c.column);
        // Only a part is compared, so rows need not repeat the library's wording or lists of
        // names. The full message is printed when it does not match.
        EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        const std::string where =
            c.line > 0 ? "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": "
            : c.field.empty() ? "" : c.field + ": ";
        EXPECT_EQ(std::string(e.what()), file + ": " + where + e.Problem());
    }
}

// Columns count from 1. The missing quote is noticed at column 13, one past the 12 characters of
// the text. In the number row, 1e999 starts at column 15 of the second line. In the nesting row
// the first bracket is at column 27 and the outer object already takes one level, so the 256th
// array is level 257, at 27 + 255 = 282. Field paths count from 0: children[1].children[0].name is
// the first child of C.
INSTANTIATE_TEST_SUITE_P(
    ContentBrokenTemplates, ContentErrors,
    ::testing::Values(
        BrokenTemplate{"trailing comma", "{\n  \"name\": \"A\",\n}", "", 3, 1, "invalid JSON"},
        BrokenTemplate{"missing quote", "{\"name\": \"A}", "", 1, 13, "invalid JSON"},
        BrokenTemplate{"empty file", "", "", 1, 1, "invalid JSON"},
        BrokenTemplate{"wrong type", R"({"name": "A", "active": "yes"})", "active", 0, 0,
                       "expected true or false, found a string (\"yes\")"},
        BrokenTemplate{"wrong vector length", R"({"name": "A", "position": [1, 2]})", "position", 0, 0,
                       "expected an array of 3 numbers"},
        BrokenTemplate{"text in a vector", R"({"name": "A", "scale": [1, "x", 1]})", "scale[1]", 0, 0,
                       "expected a number"},
        BrokenTemplate{"unknown field", R"({"name": "A", "positon": [0, 0, 0]})", "positon", 0, 0,
                       "unknown field (did you mean 'position'?)"},
        BrokenTemplate{"missing required field", R"({"active": true})", "name", 0, 0, "required field is missing"},
        BrokenTemplate{"unknown component", R"({"name": "A", "components": [{"type": "Mover"}, {"type": "Jumper"}]})",
                       "components[1].type", 0, 0, "unknown component type 'Jumper'"},
        BrokenTemplate{"component field of the wrong type",
                       R"({"name": "A", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]})",
                       "components[0].fields.speed", 0, 0, "expected a number"},
        BrokenTemplate{"unknown component field",
                       R"({"name": "A", "components": [{"type": "Mover", "fields": {"sped": 2}}]})",
                       "components[0].fields.sped", 0, 0, "did you mean 'speed'?"},
        BrokenTemplate{"missing component field", R"({"name": "A", "components": [{"type": "Probe"}]})",
                       "components[0].fields.label", 0, 0, "required field is missing"},
        BrokenTemplate{"whole number expected", R"({"name": "A", "components": [{"type": "Mover", "fields": {"lives": 2.5}}]})",
                       "components[0].fields.lives", 0, 0, "expected a whole number"},
        BrokenTemplate{"mistake deep in the children",
                       R"({"name": "A", "children": [{"name": "B"}, {"name": "C", "children": [{"name": 7}]}]})",
                       "children[1].children[0].name", 0, 0, "expected a string"},
        BrokenTemplate{"unknown layer", R"({"name": "A", "layer": "Enemies"})", "layer", 0, 0, "unknown layer 'Enemies'"},
        BrokenTemplate{"duplicate key", R"({"name": "A", "children": [{"name": "B", "name": "C"}]})",
                       "children[0].name", 0, 0, "written twice"},
        BrokenTemplate{"fields not an object", R"({"name": "A", "components": [{"type": "Mover", "fields": [1]}]})",
                       "components[0].fields", 0, 0, "expected an object"},
        BrokenTemplate{"not an object at all", R"(["A"])", "", 0, 0, "expected an object, found an array"},
        // The library keeps a whole number past 64 bits as a double; the author still wrote a whole number.
        BrokenTemplate{"whole number past 64 bits",
                       R"({"name": "A", "components": [{"type": "Mover", "fields": {"lives": 99999999999999999999}}]})",
                       "components[0].fields.lives", 0, 0, "the number 1e+20 is out of range (-2147483648 to 2147483647)"},
        BrokenTemplate{"number beyond a double", "{\"name\": \"A\",\n \"scale\": [1, 1e999, 1]}", "", 2, 15,
                       "the number 1e999 is beyond the range"},
        BrokenTemplate{"nesting too deep", R"({"name": "A", "children": )" + std::string(300, '[') + std::string(300, ']') + "}",
                       "", 1, 27 + 255, "nested more than 256 deep"}),
    [](const ::testing::TestParamInfo<BrokenTemplate>& info) {
        // Test names cannot hold spaces, so "trailing comma" becomes trailing_comma. Labels must
        // still differ from each other after this change, as GoogleTest refuses duplicate names.
        std::string name = info.param.label;
        for (char& ch : name) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

// Adds nothing to ContentTest; it gives the tests below a suite name of their own, apart from the
// parameterized one.
class ContentFiles : public ContentTest {};

TEST_F(ContentFiles, ATemplatePathThatIsAFolderIsReportedAsAFolder) {
    // Writing a file beneath Folder.json makes that name a folder, at the very path where the
    // loader looks for the template "Folder".
    content.Write("templates/Folder.json/inside.txt", "");
    try {
        eng::Templates::Load("Folder");
        FAIL() << "no error";
    } catch (const eng::ContentError& e) {
        // With no field and no line, the problem follows the file name directly.
        EXPECT_EQ(std::string(e.what()), content.FileName("templates/Folder.json") + ": is a folder, expected a JSON file");
    }
}

TEST_F(ContentFiles, AMissingTemplateFileIsAContentErrorNamingThatFile) {
    try {
        // Nothing was written under this name, so the error must show the path the loader worked
        // out from it: templates/Nowhere.json under the content root.
        eng::Templates::Load("Nowhere");
        FAIL() << "no error";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.File(), content.FileName("templates/Nowhere.json"));
        EXPECT_EQ(std::string(e.what()), e.File() + ": file not found");
    }
}

}  // namespace
