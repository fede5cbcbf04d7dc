/*
 * Checks how typed values are read out of a JSON object and how each mistake is reported with its
 * file and full path. A reader starts from a document, a file name and an optional base path, and
 * nested readers extend that path as they go down. A reader also notes which fields it was asked
 * for, and RejectUnknownFields compares the document with those notes, so it has to be called
 * after the reads.
 */
#include "engine/content/field_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/content_error.h"

namespace {

using eng::ContentError;
using eng::FieldReader;
using json = nlohmann::json;

// No such file is opened: the documents are built in memory and the name only has to come back in
// the errors.
const char* const kFile = "levels/one.json";

// The error `read` throws, or a failure when it throws none.
ContentError ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const ContentError& e) {
        return e;
    }
    ADD_FAILURE() << "no ContentError";
    // The test is already marked as failed here; the empty error just lets the caller's
    // comparisons run on.
    return ContentError("", "", "");
}

TEST(ContentFieldReader, OptionalFieldsGiveTheirDefaultOnlyWhenAbsent) {
    const json doc = {{"speed", 2.5}, {"name", "Orc"}};
    FieldReader r(doc, kFile);
    EXPECT_FLOAT_EQ(r.Optional<float>("speed", 1.0f), 2.5f);
    // "lives" is absent, so the default 3 comes back. The same call on "name", which is present as
    // text, has to throw instead.
    EXPECT_EQ(r.Optional<int>("lives", 3), 3);
    EXPECT_EQ(r.Optional<std::string>("name", "?"), "Orc");
    // A value of the wrong type is a mistake, not a reason to fall back silently.
    auto e = ErrorOf([&] { r.Optional<int>("name", 3); });
    EXPECT_EQ(e.Field(), "name");
    EXPECT_EQ(e.Problem(), "expected a whole number, found a string (\"Orc\")");
}

// One unsuitable value, the read that must refuse it, and a part of the problem text expected.
struct TypeCase {
    const char* label;
    json value;
    std::function<void(const FieldReader&)> read;
    std::string problem;
};

// The range rows sit just outside what each type can hold: 2^40 is far above the int limit of
// 2147483647, 2^63 is one more than the largest int64, and 1e300 fits a double but not a float,
// which ends near 3.4e38.
TEST(ContentFieldReader, ValuesOfTheWrongTypeOrRangeAreRejectedWithWhatWasFound) {
    const std::vector<TypeCase> cases = {
        {"fraction for int", 2.5, [](const FieldReader& r) { r.Required<int>("v"); }, "expected a whole number, found a number (2.5)"},
        {"text for int", "3", [](const FieldReader& r) { r.Required<int>("v"); }, "expected a whole number, found a string (\"3\")"},
        {"int too large", std::int64_t{1} << 40, [](const FieldReader& r) { r.Required<int>("v"); }, "out of range"},
        {"unsigned too large for int64", std::uint64_t{1} << 63, [](const FieldReader& r) { r.Required<std::int64_t>("v"); }, "too large"},
        {"float too large", 1e300, [](const FieldReader& r) { r.Required<float>("v"); }, "out of range"},
        {"bool for number", true, [](const FieldReader& r) { r.Required<double>("v"); }, "expected a number, found a boolean (true)"},
        {"number for bool", 1, [](const FieldReader& r) { r.Required<bool>("v"); }, "expected true or false"},
        {"null for string", nullptr, [](const FieldReader& r) { r.Required<std::string>("v"); }, "expected a string, found null"},
        {"object for vector", json::object(), [](const FieldReader& r) { r.Required<glm::vec2>("v"); }, "expected an array of 2 numbers, found an object"},
        {"long array for vec4", json::array({1, 2, 3, 4, 5}), [](const FieldReader& r) { r.Required<glm::vec4>("v"); }, "found an array of 5 elements"},
        {"string in a list", json::array({1, "2"}), [](const FieldReader& r) { r.Required<std::vector<int>>("v"); }, "expected a whole number"},
    };
    for (const auto& c : cases) {
        const json doc = {{"v", c.value}};
        // The base path "settings" comes before the field name, so a mistake in "v" is reported
        // from settings.v on.
        FieldReader r(doc, kFile, "settings");
        auto e = ErrorOf([&] { c.read(r); });
        EXPECT_EQ(e.File(), kFile) << c.label;
        // Tests only that the path starts this way, which leaves room for a mistake inside a list
        // to be named by its element.
        EXPECT_EQ(e.Field().rfind("settings.v", 0), 0u) << c.label << ": " << e.Field();
        EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << c.label << ": " << e.Problem();
    }
}

TEST(ContentFieldReader, ReadsVectorsAndListsOfValues) {
    // Braced lists such as {3, 5, 8} become JSON arrays, as their elements are not key and value
    // pairs. Whole numbers are mixed in on purpose: float vectors must accept them as well.
    const json doc = {{"at", {1, 2.5, -3}}, {"tint", {0.1, 0.2, 0.3, 1}}, {"waves", {3, 5, 8}}};
    FieldReader r(doc, kFile);
    EXPECT_EQ(r.Required<glm::vec3>("at"), glm::vec3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(r.Required<glm::vec4>("tint"), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(r.Required<std::vector<int>>("waves"), (std::vector<int>{3, 5, 8}));
}

TEST(ContentFieldReader, NestedReadersNameTheFullPathOfAMistake) {
    // The misspelt "cuont" in the third element gives two errors: "count" is missing, and "cuont"
    // is unknown.
    const json doc = json::parse(R"({"rounds": {"waves": [{"count": 1}, {"count": 2}, {"cuont": 3}]}})");
    FieldReader r(doc, kFile);
    const auto waves = r.Object("rounds").Objects("waves");
    // Guards the indexing below, which would run past the end of a shorter list.
    ASSERT_EQ(waves.size(), 3u);
    EXPECT_EQ(waves[1].Required<int>("count"), 2);
    auto missing = ErrorOf([&] { waves[2].Required<int>("count"); });
    EXPECT_EQ(missing.Field(), "rounds.waves[2].count");
    EXPECT_EQ(std::string(missing.what()), "levels/one.json: rounds.waves[2].count: required field is missing");
    // The suggestion can name "count" because the failed read above already noted it as a field of
    // this element. Elements are counted from 0, so the third one is waves[2].
    auto unknown = ErrorOf([&] { waves[2].RejectUnknownFields(); });
    EXPECT_EQ(unknown.Field(), "rounds.waves[2].cuont");
    EXPECT_EQ(unknown.Problem(), "unknown field (did you mean 'count'?)");
}

TEST(ContentFieldReader, ContainersOfTheWrongShapeAreErrorsAtTheirPath) {
    const json doc = json::parse(R"({"rounds": 3, "waves": [{"count": 1}, 2], "boss": [] })");
    FieldReader r(doc, kFile);
    EXPECT_EQ(ErrorOf([&] { r.Object("rounds"); }).Field(), "rounds");
    // Objects checks its elements itself: the 2 at index 1 is refused at once, not when someone
    // reads from it.
    EXPECT_EQ(ErrorOf([&] { r.Objects("waves"); }).Field(), "waves[1]");
    // Optional covers only an absent field; one that is present with the wrong shape is still an
    // error.
    EXPECT_EQ(ErrorOf([&] { r.OptionalObject("boss"); }).Problem(), "expected an object, found an array of 0 elements");
    EXPECT_EQ(ErrorOf([&] { r.Object("reward"); }).Problem(), "required field is missing");
    EXPECT_FALSE(r.OptionalObject("reward").has_value());
    // An absent list reads as empty, while Object above treats an absent field as an error.
    EXPECT_TRUE(r.Objects("extras").empty());
    // The constructor itself refuses a document that is not an object, and reports the path it was
    // given.
    EXPECT_EQ(ErrorOf([] { FieldReader(json::array(), kFile, "objects[4]"); }).Field(), "objects[4]");
}

TEST(ContentFieldReader, UnknownFieldsAreReportedWithTheKnownOnesAndCommentsAreIgnored) {
    const json doc = json::parse(R"({"// why": "tuned by design", "speed": 1, "colour": "red"})");
    FieldReader r(doc, kFile, "fields");
    r.Optional<float>("speed", 1.0f);
    // Asking whether a field exists also makes it known, even though "size" is not in the
    // document. The message lists it before "speed", which was asked for first.
    r.Has("size");
    auto e = ErrorOf([&] { r.RejectUnknownFields(); });
    EXPECT_EQ(e.Field(), "fields.colour");
    EXPECT_EQ(e.Problem(), "unknown field (known fields: size, speed)");

    const json bare = json::parse(R"({"// note": "ok", "x": 1})");
    // This reader is never asked for a field, so the message says the object takes none instead of
    // giving an empty list.
    FieldReader none(bare, kFile, "fields");
    EXPECT_EQ(ErrorOf([&] { none.RejectUnknownFields(); }).Problem(), "unknown field (this object takes no fields)");
}

TEST(ContentFieldReader, AcceptsAnObjectWhoseEveryFieldWasRead) {
    const json doc = json::parse(R"({"// note": "x", "speed": 1, "name": "Orc"})");
    FieldReader r(doc, kFile);
    r.Required<int>("speed");
    // Raw counts as a read too, so "name" is not reported as unknown although no type was asked
    // for.
    r.Raw("name");
    EXPECT_NO_THROW(r.RejectUnknownFields());
}

}  // namespace
