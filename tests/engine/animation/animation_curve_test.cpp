// Float curves: evaluation between keys with and without tangents, and how a curve
// written in content is read and refused.
#include "engine/animation/animation_curve.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/curve_field.h"
#include "engine/content/content_error.h"
#include "engine/content/field_reader.h"

namespace {

using eng::AnimationCurve;
using eng::Keyframe;

// A case's name as a test name: letters and digits, the rest '_'.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    // GoogleTest takes only letters, digits and underscores here and wants each name in a suite to
    // be unique, so two cases must not differ in punctuation alone. "at a key" becomes "at_a_key".
    std::string name = info.param.name;
    for (char& c : name) {
        // The cast is needed because isalnum is undefined for a negative char other than EOF.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

struct Sample {
    const char* name;
    // A key is [time, value] or [time, value, in tangent, out tangent]. In "a steep start
    // overshoots" the 4 is therefore the slope leaving the first key.
    const char* keys;  // as content writes them
    float time;
    float expected;
};

class CurveEvaluation : public testing::TestWithParam<Sample> {};

// Wraps the keys in an object as its field "curve", so paths in errors start with that word. The
// file name is just a label for messages; no file is opened.
AnimationCurve Read(const char* keys) {
    const nlohmann::json object = nlohmann::json::parse(std::string(R"({"curve": )") + keys + "}");
    return eng::FieldReader(object, "content/templates/gui/Curve.json").Required<AnimationCurve>("curve");
}

TEST_P(CurveEvaluation, GivesTheWorkedValue) {
    const Sample& s = GetParam();
    // A missing tangent takes the slope of the straight line. In the one-sided case at 1.5, the
    // segment runs from 1 to 3 with slopes 0 and 2: halfway gives 2 - 0.125 * 2 = 1.75. In the
    // case about the span, d = 2 doubles both slope terms, so 0.25 + 0.25 = 0.5.
    EXPECT_NEAR(Read(s.keys).Evaluate(s.time), s.expected, 1e-5f) << s.name;
}

// Hermite values worked by hand: with t the fraction of the segment, span d, values
// v0, v1 and slopes m0, m1: (2t³-3t²+1)v0 + (t³-2t²+t)d·m0 + (-2t³+3t²)v1 + (t³-t²)d·m1.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveEvaluation,
    testing::Values(Sample{"one key holds its value", "[[0.5, 3]]", 10, 3},
                    Sample{"before the first key", "[[1, 2], [2, 4]]", 0, 2},
                    Sample{"after the last key", "[[1, 2], [2, 4]]", 7, 4},
                    Sample{"at a key", "[[0, 1], [1, 5], [2, 0]]", 1, 5},
                    Sample{"no tangents: a straight line", "[[0, 0], [2, 4]]", 0.5f, 1},
                    Sample{"flat tangents ease in and out", "[[0, 0, 0, 0], [1, 1, 0, 0]]", 0.25f, 0.15625f},
                    Sample{"flat tangents meet in the middle", "[[0, 0, 0, 0], [1, 1, 0, 0]]", 0.5f, 0.5f},
                    Sample{"a steep start overshoots", "[[0, 0, 0, 4], [1, 1, 0, 0]]", 0.25f, 0.71875f},
                    Sample{"the span scales the slopes", "[[0, 0, 0, 1], [2, 0, -1, 0]]", 1, 0.5f},
                    Sample{"a tangent on one side only changes that side",
                           "[[0, 0], [1, 1, 0, 0], [2, 3]]", 1.5f, 1.75f},
                    Sample{"NaN time holds the first value", "[[0, 7], [1, 9]]", NAN, 7}),
    CaseName<Sample>);

TEST(AnimationCurve, KeysWithoutTangentsGiveTheSameLineAsBefore) {
    const AnimationCurve curve({{0, 0}, {1, 10}, {3, 0}});
    for (float t : {0.0f, 0.3f, 1.0f, 2.0f, 2.9f}) {
        // Rises by 10 per second up to time 1, then falls from 10 to 0 over two seconds, 5 per
        // second: time 2 gives 5.
        const float line = t <= 1 ? 10 * t : 10 - 5 * (t - 1);
        EXPECT_NEAR(curve.Evaluate(t), line, 1e-4f) << t;
    }
}

TEST(AnimationCurve, ANonFiniteTangentIsRefusedNamingTheKey) {
    Keyframe bad{1, 1};
    bad.outTangent = INFINITY;
    try {
        AnimationCurve curve({{0, 0}, bad});
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        // Keys are counted from 0, so the second one, which holds the infinite tangent, is "Key
        // 1".
        EXPECT_NE(std::string(e.what()).find("Key 1"), std::string::npos) << e.what();
    }
}

// A faulty curve and what its error must contain. The path can reach down to a single number:
// "curve[0][2]" is the third entry of the first key.
struct BadCurve {
    const char* name;
    const char* keys;
    const char* path;
    const char* problem;
};

class CurveContent : public testing::TestWithParam<BadCurve> {};

TEST_P(CurveContent, NamesTheFileTheKeyAndTheProblem) {
    const BadCurve& c = GetParam();
    try {
        Read(c.keys);
        FAIL() << c.name << ": accepted";
    } catch (const eng::ContentError& e) {
        // File, path and problem are all looked for in the one text of what(), since that is what
        // an author of content gets to read.
        const std::string what = e.what();
        EXPECT_NE(what.find("content/templates/gui/Curve.json"), std::string::npos) << what;
        EXPECT_NE(what.find(c.path), std::string::npos) << what;
        EXPECT_NE(what.find(c.problem), std::string::npos) << what;
    }
}

// Three numbers are refused because tangents come as a pair: a key has two numbers or four. Where
// times do not rise strictly, the later key is the one named.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, CurveContent,
    testing::Values(BadCurve{"not a list", R"("fast")", "curve", "expected a curve"},
                    BadCurve{"no keys", "[]", "curve", "at least one"},
                    BadCurve{"three numbers", "[[0, 1, 2]]", "curve[0]", "an array of 2 numbers"},
                    BadCurve{"a key that is a number", "[[0, 1], 3]", "curve[1]", "an array of 2 numbers"},
                    BadCurve{"a value that is text", R"([[0, "one"]])", "curve[0][1]", "expected a number"},
                    BadCurve{"a tangent that is text", R"([[0, 1, "flat", 0]])", "curve[0][2]", "expected a number"},
                    BadCurve{"keys out of order", "[[1, 0], [0.5, 1]]", "curve[1]", "ascending time order"},
                    BadCurve{"two keys at one time", "[[1, 0], [1, 1]]", "curve[1]", "ascending time order"}),
    CaseName<BadCurve>);

}  // namespace
