// Clip files: what a good file gives, and how each authoring mistake is reported.
#include "engine/animation/animation_clip_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/resources.h"
#include "engine/content/temp_content_dir.h"

namespace {

using eng::AnimatedProperty;
using eng::ContentError;
using testing_content::TempContentDir;

// Gives the first curve for the property, or null. The result points into the clip, so the clip
// must outlive it. It searches Curves(), which holds single-axis, alpha and float curves;
// whole-vector ones are in Tracks().
const eng::AnimationCurveBinding* Find(const eng::AnimationClip& clip, AnimatedProperty property) {
    for (const auto& b : clip.Curves()) {
        if (b.property == property) return &b;
    }
    return nullptr;
}

TEST(AnimationClipFile, AClipTakesItsFileNameAndKeepsItsCurvesLengthAndWrapMode) {
    TempContentDir content;
    // The key beginning with "//" must pass without an error, although other unknown fields are
    // refused. The length of 2 goes beyond the last key at 1, so the clip has to take it from the
    // field and not from the keys.
    content.Write("animations/Wobble.json", R"({
        "// note": "comments are ignored",
        "length": 2, "wrapMode": "loop",
        "curves": [
          { "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]] },
          { "property": "float", "name": "glow", "keys": [[0.5, 1]] }
        ]})");
    auto clip = eng::LoadAnimationClipFile(content.Root() / "animations/Wobble.json");
    EXPECT_EQ(clip->Name(), "Wobble");
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    EXPECT_EQ(clip->GetWrapMode(), eng::WrapMode::Loop);
    ASSERT_EQ(clip->Curves().size(), 2u);
    auto* z = Find(*clip, AnimatedProperty::LocalEulerAnglesZ);
    ASSERT_NE(z, nullptr);
    // Keys without tangents are joined by a straight line: halfway in time from 0 to 90 gives 45.
    EXPECT_FLOAT_EQ(z->curve.Evaluate(0.5f), 45.0f);
    auto* glow = Find(*clip, AnimatedProperty::Float);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->floatName, "glow");
}

TEST(AnimationClipFile, WithoutALengthTheClipLastsUntilItsLatestKey) {
    TempContentDir content;
    content.Write("animations/Fade.json", R"({"curves": [
        { "property": "alpha", "keys": [[0, 0], [0.4, 1]] },
        { "property": "localPosition.y", "keys": [[0, 0], [0.7, 5]] }]})");
    auto clip = eng::LoadAnimationClipFile(content.Root() / "animations/Fade.json");
    // The curves end at 0.4 and 0.7, and the later one sets the length, whichever order they are
    // written in.
    EXPECT_FLOAT_EQ(clip->Length(), 0.7f);
    // A file that names no wrap mode gets Once.
    EXPECT_EQ(clip->GetWrapMode(), eng::WrapMode::Once);
}

// One faulty clip file and where its error has to point. The field is a path with indices from 0,
// so "curves[0].keys[1]" is the second key of the first curve.
struct BadClip {
    const char* what;
    const char* json;
    const char* field;    // expected ContentError::Field()
    const char* problem;  // a part of ContentError::Problem()
};

class AnimationClipFileErrors : public ::testing::TestWithParam<BadClip> {};

TEST_P(AnimationClipFileErrors, AMistakeIsReportedWithTheFileAndTheField) {
    const BadClip& bad = GetParam();
    TempContentDir content;
    // Write returns the file's name in the form that errors use, so it can be compared with File()
    // directly.
    const std::string file = content.Write("animations/Bad.json", bad.json);
    try {
        eng::LoadAnimationClipFile(content.Root() / "animations/Bad.json");
        FAIL() << bad.what << ": no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), file) << bad.what;
        EXPECT_EQ(e.Field(), bad.field) << bad.what << ": " << e.what();
        // Looks for a part of the message, so its wording may change around that part.
        EXPECT_NE(e.Problem().find(bad.problem), std::string::npos) << bad.what << ": " << e.what();
    }
}

// Each file holds one mistake, so the error can have no other cause: the misspelt "kyes" stands
// beside a valid "keys", and "lenght" beside a valid curve. Key times must rise strictly, so an
// equal time is refused like an earlier one, and the later key is blamed. A vector key is a time
// and three values, hence 4 numbers. A repeat means the same property on the same path: for
// 'Hips', curves[2] clashes with curves[0], while the position curve between them is fine.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfMistake, AnimationClipFileErrors,
    ::testing::Values(
        BadClip{"no curves", R"({"length": 1})", "curves", "at least one curve"},
        BadClip{"empty curves", R"({"curves": []})", "curves", "at least one curve"},
        BadClip{"unknown property", R"({"curves": [{"property": "localScale.w", "keys": [[0, 1]]}]})",
                "curves[0].property", "unknown property 'localScale.w'"},
        BadClip{"missing keys", R"({"curves": [{"property": "alpha"}]})", "curves[0].keys", "required field"},
        BadClip{"no keys", R"({"curves": [{"property": "alpha", "keys": []}]})", "curves[0].keys",
                "at least one"},
        BadClip{"a key that is not a pair", R"({"curves": [{"property": "alpha", "keys": [[0, 1, 2]]}]})",
                "curves[0].keys[0]", "an array of 2 numbers"},
        BadClip{"keys out of order", R"({"curves": [{"property": "alpha", "keys": [[0.2, 1], [0.1, 0]]}]})",
                "curves[0].keys[1]", "ascending time order"},
        BadClip{"two keys at one time", R"({"curves": [{"property": "alpha", "keys": [[0.2, 1], [0.2, 0]]}]})",
                "curves[0].keys[1]", "ascending time order"},
        BadClip{"a negative time", R"({"curves": [{"property": "alpha", "keys": [[-0.1, 1]]}]})",
                "curves[0].keys[0]", "cannot be negative"},
        BadClip{"a float without a name", R"({"curves": [{"property": "float", "keys": [[0, 1]]}]})",
                "curves[0].name", "required field"},
        BadClip{"a float named alpha", R"({"curves": [{"property": "float", "name": "alpha", "keys": [[0, 1]]}]})",
                "curves[0].name", "\"property\": \"alpha\""},
        BadClip{"a name on a transform curve",
                R"({"curves": [{"property": "localScale.x", "name": "s", "keys": [[0, 1]]}]})", "curves[0].name",
                "only \"property\": \"float\""},
        BadClip{"one property twice",
                R"({"curves": [{"property": "alpha", "keys": [[0, 1]]}, {"property": "alpha", "keys": [[0, 0]]}]})",
                "curves[1].property", "already driven by curves[0]"},
        BadClip{"a misspelt top-level field", R"({"lenght": 1, "curves": [{"property": "alpha", "keys": [[0, 1]]}]})",
                "lenght", "unknown field"},
        BadClip{"a misspelt curve field", R"({"curves": [{"property": "alpha", "kyes": [[0, 1]], "keys": [[0, 1]]}]})",
                "curves[0].kyes", "unknown field"},
        BadClip{"an unknown wrap mode", R"({"wrapMode": "pingpong", "curves": [{"property": "alpha", "keys": [[0, 1]]}]})",
                "wrapMode", "unknown wrap mode 'pingpong'"},
        BadClip{"a negative length", R"({"length": -1, "curves": [{"property": "alpha", "keys": [[0, 1]]}]})",
                "length", "cannot be negative"},
        BadClip{"a length that is text", R"({"length": "1s", "curves": [{"property": "alpha", "keys": [[0, 1]]}]})",
                "length", "expected a number"},
        BadClip{"a path on a curve of one axis",
                R"({"curves": [{"property": "localPosition.x", "path": "Hips", "keys": [[0, 1]]}]})",
                "curves[0].path", "only localPosition, localRotation and localScale curves take a path"},
        BadClip{"a path with an empty name", R"({"curves": [{"property": "localRotation", "path": "Hips//Spine",
                "keys": [[0, 0, 0, 0]]}]})", "curves[0].path", "'Hips//Spine' is not a path below"},
        BadClip{"a path from the root", R"({"curves": [{"property": "localScale", "path": "/Hips",
                "keys": [[0, 1, 1, 1]]}]})", "curves[0].path", "not a path below"},
        BadClip{"a vector key of one value",
                R"({"curves": [{"property": "localPosition", "path": "Hips", "keys": [[0, 1]]}]})",
                "curves[0].keys[0]", "an array of 4 numbers"},
        BadClip{"vector keys out of order", R"({"curves": [{"property": "localRotation", "path": "Hips",
                "keys": [[0.5, 0, 0, 0], [0.5, 10, 0, 0]]}]})", "curves[0].keys[1]", "ascending time order"},
        BadClip{"a part's property twice", R"({"curves": [
                {"property": "localRotation", "path": "Hips", "keys": [[0, 0, 0, 0]]},
                {"property": "localPosition", "path": "Hips", "keys": [[0, 0, 0, 0]]},
                {"property": "localRotation", "path": "Hips", "keys": [[0, 0, 9, 0]]}]})",
                "curves[2].property", "localRotation of 'Hips' is already driven by curves[0]"},
        BadClip{"a track on a misspelt field", R"({"curves": [{"property": "localScale", "pth": "Hips",
                "keys": [[0, 1, 1, 1]]}]})", "curves[0].pth", "unknown field"}));

TEST(AnimationClipFile, WholeVectorCurvesMovePartsByPathWithRotationsInEulerDegrees) {
    TempContentDir content;
    // The three whole-vector curves become tracks and the single-axis "localScale.y" becomes a
    // curve. The last two both concern the object's own scale, yet that does not count as driving
    // one property twice.
    const std::string file = content.Write("animations/Wave.json", R"({"curves": [
        { "property": "localRotation", "path": "Hips/Spine/UpperArm.L", "keys": [[0, 0, 0, 0], [0.5, 0, 0, 90]] },
        { "property": "localPosition", "path": "Hips", "keys": [[0, 0, 1, 0], [0.8, 0, 0.9, 0.2]] },
        { "property": "localScale", "keys": [[0, 1, 1, 1]] },
        { "property": "localScale.y", "keys": [[0, 1]] }
    ]})");
    auto clip = eng::LoadAnimationClipFile(content.Root() / "animations/Wave.json");
    EXPECT_EQ(clip->Source(), file) << "kept for messages about the clip's paths";
    // The last keys lie at 0.5, 0.8, 0 and 0, so tracks count towards the length as well as
    // curves.
    EXPECT_FLOAT_EQ(clip->Length(), 0.8f) << "the latest key of any curve";
    ASSERT_EQ(clip->Tracks().size(), 3u);
    ASSERT_EQ(clip->Curves().size(), 1u);
    // Tracks keep the order of the file, so index 0 is the arm and index 2 the scale without a
    // path.
    const eng::TransformTrack& arm = clip->Tracks()[0];
    EXPECT_EQ(arm.Path(), "Hips/Spine/UpperArm.L");
    EXPECT_EQ(arm.Property(), eng::TrackProperty::LocalRotation);
    // 90 degrees about z: (w, x, y, z) = (cos 45°, 0, 0, sin 45°).
    const glm::quat end = arm.SampleRotation(0.5f);
    // Both parts are expected to be positive. The negated quaternion would be the same rotation
    // but would fail here, so the sign is pinned as well.
    EXPECT_NEAR(end.w, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(end.z, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(clip->Tracks()[2].Path(), "") << "no path: the animated object itself";
}

TEST(AnimationClipFile, BrokenJsonIsReportedWithItsLineAndColumn) {
    TempContentDir content;
    // The comma between "alpha" and "keys" is missing on the third line of the text. The column
    // need only be positive, which leaves open at which character the parser gives up.
    content.Write("animations/Broken.json", "{\n  \"curves\": [\n    {\"property\": \"alpha\" \"keys\": []}\n]}");
    try {
        eng::LoadAnimationClipFile(content.Root() / "animations/Broken.json");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.Line(), 3);
        EXPECT_GT(e.Column(), 0);
    }
}

TEST(AnimationClips, AMissingClipNamesTheFileItLookedFor) {
    TempContentDir content;
    try {
        // Load takes a bare name and looks for animations/<name>.json under the content root,
        // which the temporary folder provides here. The error must name that file even though it
        // does not exist.
        eng::AnimationClips::Load("Nowhere");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), content.FileName("animations/Nowhere.json"));
        EXPECT_NE(e.Problem().find("not found"), std::string::npos) << e.what();
    }
}

TEST(AnimationClips, AClipIsReadOnceAndSharedUntilTheContentRootChanges) {
    TempContentDir content;
    content.Write("animations/Pulse.json", R"({"curves": [{"property": "alpha", "keys": [[0, 1]]}]})");
    auto first = eng::AnimationClips::Load("Pulse");
    // Compares the clips themselves, not their contents: the second call has to hand out the same
    // object.
    EXPECT_EQ(eng::AnimationClips::Load("Pulse"), first);
    // Creating a second temporary folder switches the content root. Its file has the same text, so
    // a different clip can only come from reading again, not from different contents.
    TempContentDir other;
    other.Write("animations/Pulse.json", R"({"curves": [{"property": "alpha", "keys": [[0, 1]]}]})");
    EXPECT_NE(eng::AnimationClips::Load("Pulse"), first);
}

TEST(AnimationClips, TheShippedClipsLoadAndTheGuiPopupClipsEndWhereTheyShould) {
    // The checkout's content folder, found from this file: tests/engine/animation/ -> root.
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    // The folder is read straight from the checkout, without Load and its content root, so the
    // source tree must be present where the test runs.
    const auto folder = root / "content" / "animations";
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        // A clip that fails does not stop the loop, so one run names all the broken files.
        EXPECT_NO_THROW(eng::LoadAnimationClipFile(entry.path())) << entry.path();
        ++loaded;
    }
    // Keeps the loop from passing on a folder that is nearly empty; the two popup clips read below
    // already make two.
    EXPECT_GE(loaded, 2);

    auto open = eng::LoadAnimationClipFile(folder / "PopupOpen.json");
    auto close = eng::LoadAnimationClipFile(folder / "PopupClose.json");
    // Sampled at the clip's own length, the last moment it plays: opening must end at full width
    // and fully opaque, closing at fully transparent.
    EXPECT_FLOAT_EQ(Find(*open, AnimatedProperty::LocalScaleX)->curve.Evaluate(open->Length()), 1.0f);
    EXPECT_FLOAT_EQ(Find(*open, AnimatedProperty::Alpha)->curve.Evaluate(open->Length()), 1.0f);
    EXPECT_FLOAT_EQ(Find(*close, AnimatedProperty::Alpha)->curve.Evaluate(close->Length()), 0.0f);
}

}  // namespace
