// UI layout arithmetic: a rectangle inside its parent, units to screen pixels, and
// local scale about the pivot for a whole subtree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_frame.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_layout.h"

namespace {

using eng::render::Rect;
using eng::ui::LayoutFrame;
using eng::ui::LayoutRect;

// Compares within a thousandth of a pixel, since scaling and flipping y can leave rounding errors.
// The text in what names the rectangle when one of its four numbers is off.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-3) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-3) << what;
}

// One object with a RectTransform, on a bare engine with no driver and no drawing. The declaration
// order matters: the engine exists before the object is created, and the object before the
// component is added to it.
class LayoutTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::SceneObject& object = eng::SceneObject::Create("Box");
    eng::RectTransform& rect = object.AddComponent<eng::RectTransform>();
};

// An anchor is a fraction of the parent, and the size is added to the span between the anchors.
// For "stretched across, moved up" the width is 200 - 20 = 180 around x = 100, so 10 to 190; the
// height is 30 around y = 50 + 10 = 60, so 45 to 75. For "off-centre pivot" the pivot sits at
// (100, 50), with a quarter of 40 to its left and three quarters of 20 below it: the minimum is
// (90, 35).
TEST_F(LayoutTest, ARectangleIsPlacedByAnchorsPivotPositionSizeAndOffsets) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        LayoutRect expected;
    };
    // The parent spans (0,0)…(200,100), y up.
    const std::vector<Case> cases = {
        {"centred square", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {{50, 0}, {150, 100}}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {{10, 20}, {40, 60}}},
        {"upper-right corner inset", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 10}, {{175, 85}, {195, 95}}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {200, 100}}},
        {"stretched across, moved up", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10}, {-20, 30}, {{10, 45}, {190, 75}}},
        {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {40, 20}, {{90, 35}, {130, 55}}},
    };
    // One rectangle serves all the cases, so each pass sets all five properties; leaving one out
    // would carry the previous case's value along.
    for (const auto& c : cases) {
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.size);
        const LayoutRect got = rect.Resolve({{0, 0}, {200, 100}});
        EXPECT_EQ(got, c.expected) << c.name << ": got (" << got.min.x << "," << got.min.y << ")-(" << got.max.x
                                   << "," << got.max.y << ")";
    }
}

// Offsets are measured from the anchors, here the parent's own corners: 200 - 30 = 170 and 100 -
// 40 = 60 give the upper right. The second parent has the same size but starts at (100, 100), so
// both corners move by exactly that much.
TEST_F(LayoutTest, OffsetsInsetAStretchedRectangleFromItsParentsEdges) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    EXPECT_EQ(rect.Resolve({{0, 0}, {200, 100}}), (LayoutRect{{10, 20}, {170, 60}}));
    EXPECT_EQ(rect.Resolve({{100, 100}, {300, 200}}), (LayoutRect{{110, 120}, {270, 160}})) << "follows the parent";
}

// With two pixels to a unit, 200 × 300 pixels become 100 × 150 units. Units count up from the
// bottom and pixels down from the top, so (10, 150) maps to x = 10 × 2 = 20 and y = 300 - 150 × 2
// = 0.
TEST(LayoutFrame, AScreenFrameMapsUnitsToPixelsWithYFlippedToTheTop) {
    const LayoutFrame screen = LayoutFrame::ForScreen({200, 300}, 2);
    EXPECT_EQ(screen.rect, (LayoutRect{{0, 0}, {100, 150}})) << "the canvas is the screen in units";
    ExpectRect(screen.ScreenRect(), {0, 0, 200, 300}, "whole screen");
    EXPECT_EQ(screen.ToScreen({0, 0}), glm::vec2(0, 300)) << "unit origin is the bottom-left pixel corner";
    EXPECT_EQ(screen.ToScreen({10, 150}), glm::vec2(20, 0));
}

// The minimum x of 50 lies beyond the maximum of 40, and the width is held at 0 instead of turning
// into -10. The height is worked out on its own and stays 80 - 50 = 30.
TEST(LayoutFrame, AnInvertedRectangleHasNoArea) {
    LayoutFrame frame = LayoutFrame::ForScreen({200, 300}, 1);
    frame.rect = {{50, 50}, {40, 80}};
    EXPECT_EQ(frame.ScreenRect().w, 0);
    EXPECT_EQ(frame.ScreenRect().h, 30);
}

// The pivot is the point that stays put. The rectangle is centred on (100, 150), so at half scale
// it covers 50 × 50 from (75, 125). Its lower edge is at pixel 175, and the child's 20 units there
// become 10 pixels: 175 - 10 = 165 is the child's top.
TEST_F(LayoutTest, LocalScaleShrinksARectangleAndItsChildrenAboutThePivot) {
    rect.SetSizeDelta({100, 100});  // centred in a 200 × 300 screen
    object.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    auto& child = eng::SceneObject::Create("Child", &object);
    auto& childRect = child.AddComponent<eng::RectTransform>();
    childRect.SetAnchorMin({0, 0});
    childRect.SetAnchorMax({0, 0});
    childRect.SetPivot({0, 0});
    childRect.SetSizeDelta({20, 20});  // the parent's lower-left 20 units

    ExpectRect(rect.ScreenRect({200, 300}), {75, 125, 50, 50}, "scaled about its centre");
    ExpectRect(childRect.ScreenRect({200, 300}), {75, 165, 10, 10}, "the child scales with it");

    // The position relative to the anchors is unchanged, so the lower-left corner now lies at the
    // screen's centre. Fifty pixels up from 150 puts the top at 100.
    rect.SetPivot({0, 0});  // now scaled towards its lower-left corner, which moved to the centre
    ExpectRect(rect.ScreenRect({200, 300}), {100, 100, 50, 50}, "scaled about its lower-left corner");
}

// The middle object has no RectTransform. The inner one stretches over its whole parent with no
// size of its own, so it matches the outer rectangle only if the plain object hands that rectangle
// on unchanged.
TEST_F(LayoutTest, AnObjectWithoutARectangleTakesItsParents) {
    rect.SetSizeDelta({100, 60});
    auto& plain = eng::SceneObject::Create("Group", &object);
    auto& inner = eng::SceneObject::Create("Inner", &plain).AddComponent<eng::RectTransform>();
    inner.SetAnchorMin({0, 0});
    inner.SetAnchorMax({1, 1});
    inner.SetSizeDelta({0, 0});
    ExpectRect(inner.ScreenRect({200, 300}), rect.ScreenRect({200, 300}), "passes through the plain object");
}

// The odd size and position are set on purpose and must have no effect, neither on the canvas nor
// on what its children are laid out in. The child sits at 200 - 30 = 170 and 300 - 20 = 280.
TEST_F(LayoutTest, ARootCanvasIsTheScreenWhateverItsOwnRectangleSays) {
    object.AddComponent<eng::ui::Canvas>();
    rect.SetSizeDelta({10, 10});
    rect.SetAnchoredPosition({500, 500});
    ExpectRect(rect.ScreenRect({200, 300}), {0, 0, 200, 300}, "canvas");
    auto& child = eng::SceneObject::Create("Child", &object).AddComponent<eng::RectTransform>();
    child.SetAnchorMin({1, 0});
    child.SetAnchorMax({1, 0});
    child.SetPivot({1, 0});
    child.SetSizeDelta({30, 20});
    ExpectRect(child.ScreenRect({200, 300}), {170, 280, 30, 20}, "lower-right corner of the screen");
}

}  // namespace
