// The screen rectangle's offsets always agree with its position, size and pivot.
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace {

// Works on one bare rectangle without a parent or a screen. Position, size, pivot and the two
// corner offsets describe the same thing twice, and the tests set one side and read the other. The
// engine is declared first because the object is created under it.
class RectTransformTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::RectTransform& rect = eng::SceneObject::Create("Panel").AddComponent<eng::RectTransform>();
};

void ExpectVec(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

// A size of 100 with the pivot in the middle reaches 50 to each side of the anchors, hence offsets
// of -50 and 50.
TEST_F(RectTransformTest, ANewRectangleIsAHundredSquareCentredOnItsAnchors) {
    ExpectVec(rect.AnchorMin(), {0.5f, 0.5f}, "anchorMin");
    ExpectVec(rect.AnchorMax(), {0.5f, 0.5f}, "anchorMax");
    ExpectVec(rect.Pivot(), {0.5f, 0.5f}, "pivot");
    ExpectVec(rect.OffsetMin(), {-50, -50}, "offsetMin");
    ExpectVec(rect.OffsetMax(), {50, 50}, "offsetMax");
}

TEST_F(RectTransformTest, SettingOneCornerMovesOnlyThatCornerForAnyPivot) {
    for (glm::vec2 pivot : std::vector<glm::vec2>{{0.5f, 0.5f}, {0, 0}, {1, 1}, {0.25f, 0.75f}}) {
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition({10, -20});
        rect.SetSizeDelta({80, 40});
        // Read afresh for each pivot because it depends on it: with the centre pivot it is (10 +
        // 40, -20 + 20) = (50, 0), with (0, 0) it is (90, 20). To hold this corner still,
        // SetOffsetMin() has to change both size and position.
        const glm::vec2 upperRight = rect.OffsetMax();
        rect.SetOffsetMin({-5, 3});
        ExpectVec(rect.OffsetMin(), {-5, 3}, "offsetMin after setting it");
        ExpectVec(rect.OffsetMax(), upperRight, "offsetMax stays");

        const glm::vec2 lowerLeft = rect.OffsetMin();
        rect.SetOffsetMax({60, 70});
        ExpectVec(rect.OffsetMax(), {60, 70}, "offsetMax after setting it");
        ExpectVec(rect.OffsetMin(), lowerLeft, "offsetMin stays");
        ExpectVec(rect.SizeDelta(), glm::vec2(60, 70) - glm::vec2(-5, 3), "size spans the corners");
    }
}

// The size is the difference to the anchored span: -30 - 10 = -40 and -40 - 20 = -60. The position
// is that of the centre pivot: 10 - 40 / 2 = -10 and 20 - 60 / 2 = -10.
TEST_F(RectTransformTest, AStretchedRectangleInsetByOffsetsHasANegativeSizeDelta) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    ExpectVec(rect.SizeDelta(), {-40, -60}, "sizeDelta");
    ExpectVec(rect.AnchoredPosition(), {-10, -10}, "anchoredPosition");
}

}  // namespace
