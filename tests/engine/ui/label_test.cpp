// How a label sets its text in its rectangle: alignment both ways, wrapping at the
// rectangle's width, and shrinking to fit down to its smallest size.
#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render/pixel_probe.h"
#include "ui_fixture.h"

namespace {

using eng::render::Rect;
using eng::ui::TextAnchor;

// Checks where a label puts its text and which size it picks, mostly by asking SetAt for the
// setting and not by looking at pixels. MakeLabel places a label on a 300 × 300 canvas, and SetNow
// lays it out afresh from its current rectangle, text and options, so a test can change one of
// them and ask again. The alignment test also draws a frame and compares the ink with the box
// reported. Expected sizes avoid depending on the font's exact measures: they are either a given
// limit or are checked against the next larger size.
constexpr eng::render::Color kWhite{255, 255, 255, 255};
const std::string kSentence = "Something went wrong. Please restart the game.";

class LabelTest : public dwtest::UiFixture {
protected:
    LabelTest() : UiFixture(Screen(300, 300)), canvas(MakeCanvas("Canvas")) {}

    eng::ui::Label& MakeLabel(float x, float y, float w, float h, const std::string& text, float fontSize) {
        auto& label = MakeBox(canvas, "Label", x, y, w, h).AddComponent<eng::ui::Label>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        label.SetColor(kWhite);
        return label;
    }
    // Where the label is set on the screen now, at one pixel a unit.
    eng::ui::Label::Setting SetNow(const eng::ui::Label& label, float scale = 1) {
        const Rect rect = label.GameObject().GetComponent<eng::RectTransform>()->ScreenRect();
        // Only the scale varies here; the rectangle stays as laid out, so a test can try another
        // canvas scale without building one.
        return label.SetAt(driver.GetRenderer(), {rect, glm::vec2(scale), 1});
    }
    static bool Inside(const Rect& inner, const Rect& outer) {
        // Shared edges count as inside, so text that fills its rectangle exactly still fits.
        return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() && inner.Bottom() <= outer.Bottom();
    }

    eng::SceneObject& canvas;
};

TEST_F(LabelTest, TheTextsBoxSitsInTheRectangleAsTheAlignmentSays) {
    // Rectangle (20, 100) 160 × 60; which edge or centre each anchor puts the box on.
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left edge at 20, 1 centre at 100, 2 right edge at 180
        int row;     // 0 top at 100, 1 middle at 130, 2 bottom at 160
    };
    const std::vector<Case> cases = {
        {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::LowerRight, 2, 2},
    };
    const float edgesAcross[] = {20, 100, 180};
    const float edgesDown[] = {100, 130, 160};
    auto& label = MakeLabel(20, 100, 160, 60, "Go 7", 20);
    for (const auto& c : cases) {
        label.SetAlignment(c.anchor);
        const Rect box = SetNow(label).box;
        // Both arrays are ordered like the case's column and row numbers, so one index picks the
        // matching edge of the box and of the rectangle: column 1 compares the box's centre with
        // 20 + 160 / 2 = 100.
        const float across[] = {box.x, box.x + box.w / 2, box.Right()};
        const float down[] = {box.y, box.y + box.h / 2, box.Bottom()};
        EXPECT_NEAR(across[c.column], edgesAcross[c.column], 1) << static_cast<int>(c.anchor);
        EXPECT_NEAR(down[c.row], edgesDown[c.row], 1) << static_cast<int>(c.anchor);

        driver.Step();
        const auto ink = dwtest::InkBox(driver.LastFrame(), dwtest::kBackground);
        // An empty frame would make the containment check below meaningless, and ink is
        // dereferenced there.
        ASSERT_TRUE(ink.has_value());
        // Contained, not equal: the box covers the measured text, and glyphs need not reach its
        // edges.
        EXPECT_TRUE(Inside({static_cast<float>(ink->left), static_cast<float>(ink->top),
                            static_cast<float>(ink->right - ink->left), static_cast<float>(ink->bottom - ink->top)},
                           box))
            << "drawn where it says, anchor " << static_cast<int>(c.anchor);
    }
}

TEST_F(LabelTest, AWrappingLabelKeepsItsLinesToTheRectanglesWidth) {
    auto& label = MakeLabel(20, 20, 120, 200, kSentence, 20);
    // Measured before wrapping is switched on, so this is the height of a single line and the
    // yardstick for the check below.
    const float oneLine = SetNow(label).box.h;
    label.SetWrap(true);
    const Rect box = SetNow(label).box;
    EXPECT_LE(box.w, 120);
    EXPECT_GE(box.h, 3 * oneLine) << "the sentence takes several lines";
}

TEST_F(LabelTest, ShrinkingToFitTakesTheLargestSizeThatFitsAndStopsAtTheSmallest) {
    struct Case {
        const char* name;
        std::string text;
        float w, h;
        bool wrap, shrink;
        float fontSize, minFontSize;
        // The exact size depends on the font, so 0 asks for the property instead of a number.
        int expectedSize;  // 0: smaller than fontSize, above minFontSize, and fitting
    };
    const std::vector<Case> cases = {
        {"fits already: stays at its size", "Play", 200, 60, false, true, 30, 10, 30},
        {"one line too long shrinks", kSentence, 200, 60, false, true, 30, 6, 0},
        {"wrapped lines too tall shrink", kSentence, 140, 60, true, true, 30, 6, 0},
        {"no room even at the smallest: the smallest", kSentence, 40, 10, true, true, 30, 12, 12},
        {"shrinking off keeps the size and overflows", kSentence, 140, 60, true, false, 30, 6, 30},
    };
    for (const auto& c : cases) {
        auto& label = MakeLabel(10, 10, c.w, c.h, c.text, c.fontSize);
        label.SetWrap(c.wrap);
        label.SetShrinkToFit(c.shrink);
        label.SetMinFontSize(c.minFontSize);
        const auto set = SetNow(label);
        const Rect rect{10, 10, c.w, c.h};
        if (c.expectedSize != 0) {
            EXPECT_EQ(set.pixelSize, c.expectedSize) << c.name;
        } else {
            EXPECT_LT(set.pixelSize, c.fontSize) << c.name;
            EXPECT_GT(set.pixelSize, c.minFontSize) << c.name;
            // One pixel of slack on the right and bottom allows for rounding of the box.
            EXPECT_TRUE(Inside(set.box, {rect.x, rect.y, rect.w + 1, rect.h + 1})) << c.name << ": fits its rectangle";
            // Proves the size is the largest and not merely one that fits: the same face and wrap
            // width, one pixel larger, must overflow in at least one direction. Wrap width 0
            // stands for a label that does not wrap.
            eng::render::TextStyle larger{static_cast<float>(set.pixelSize + 1)};
            larger.face = label.Font();
            larger.wrapWidth = c.wrap ? static_cast<int>(c.w) : 0;
            const auto extent = driver.GetRenderer().TextExtent(c.text, larger);
            EXPECT_TRUE(extent.width > c.w || extent.height > c.h) << c.name << ": one size larger would not fit";
        }
    }
}

TEST_F(LabelTest, AFittedSizeFollowsTheRectangleTheTextAndTheCanvasScale) {
    auto& label = MakeLabel(10, 10, 100, 40, kSentence, 30);
    label.SetWrap(true);
    label.SetShrinkToFit(true);
    label.SetMinFontSize(4);
    const int narrow = SetNow(label).pixelSize;
    // The same label with a larger rectangle: a size kept from the first fit would fail here, so
    // it has to be worked out again from the full font size.
    label.GameObject().GetComponent<eng::RectTransform>()->SetSizeDelta({280, 120});
    const int wide = SetNow(label).pixelSize;
    EXPECT_GT(wide, narrow) << "a window made larger gives the text room again";
    label.SetText("Go");
    EXPECT_EQ(SetNow(label).pixelSize, 30) << "a short text needs no shrinking";
    // The rectangle is unchanged and "Go" fits easily, so the scale alone decides: 30 units × 0.5
    // = 15 pixels.
    EXPECT_EQ(SetNow(label, 0.5f).pixelSize, 15) << "sizes are layout units: half on a half-scale canvas";
}

}  // namespace
