// How a root canvas is scaled to screens of different sizes.
#include "engine/ui/canvas_scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/render/game_view.h"
#include "engine/scene_object.h"
#include "ui_fixture.h"

namespace {

using eng::ui::CanvasScaler;
using eng::ui::ScaleMode;
using eng::ui::ScreenMatchMode;

// Checks the factor that turns layout units into screen pixels, and the rectangles that follow
// from it. Most tests need only an engine and a scaler and ask ScaleFor about a given size, so no
// screen of that size has to exist. One test uses the UI fixture on a half-size screen to see the
// factor reach a child's rectangle. The last asks for a rectangle where no UI system exists and
// expects an error that says so.
TEST(CanvasScaler, ScalesTheReferenceLayoutToEachScreenSize) {
    struct Case {
        ScaleMode mode;
        ScreenMatchMode match;
        float blend;
        eng::render::Size screen;
        float expected;
    };
    // No case sets a reference resolution, so the numbers rest on the scaler's default of 1080 ×
    // 1920. Blend 0 takes the width alone (720 / 1080) and blend 1 the height alone (960 / 1920).
    // On 1080 × 960 the ratios are 1 and 0.5: Expand takes the smaller, Shrink the larger. An
    // empty screen gives 1, not a scale of zero.
    const std::vector<Case> cases = {
        {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, {720, 1280}, 1.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, {1080, 1920}, 1.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, {540, 960}, 0.5f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, {720, 1920}, 720.0f / 1080},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, {720, 960}, 0.5f},
        // Twice as wide, as tall: halfway on the logarithmic scale is √2, not 1.5.
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2160, 1920}, std::sqrt(2.0f)},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {1080, 960}, 0.5f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, {1080, 960}, 1.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, {0, 0}, 1.0f},
    };
    eng::Engine engine;
    auto& scaler = eng::SceneObject::Create("Canvas").AddComponent<CanvasScaler>();
    for (const auto& c : cases) {
        scaler.SetUiScaleMode(c.mode);
        scaler.SetMatchMode(c.match);
        scaler.SetMatchWidthOrHeight(c.blend);
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.expected, 1e-4)
            << c.screen.width << "x" << c.screen.height << " blend " << c.blend;
    }
}

TEST(CanvasScaler, TheGamesCanvasesScaleToTheViewSoTheWholeLayoutIsInEveryWindow) {
    // The game's scalers (1080 × 1920, matching the width) in the view of each window
    // (render::FitGameView at 9:16): units across the view stay 1080, units down at least 1920.
    struct Case {
        eng::render::Size window;
        float scale;
    };
    const std::vector<Case> cases = {
        {{360, 640}, 1.0f / 3},     // 360 / 1080
        {{360, 900}, 1.0f / 3},     // taller: the same width, more room down (2700 units)
        {{1440, 2560}, 4.0f / 3},
        {{1280, 720}, 0.375f},      // a view 405 wide: 405 / 1080
        {{1920, 1080}, 607.0f / 1080},
    };
    eng::Engine engine;
    auto& scaler = eng::SceneObject::Create("Canvas").AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    for (const auto& c : cases) {
        // The view is cut to whole pixels: a 1080-high window allows 607.5 across and gets 607.
        // Rounding up to 608 would leave only about 1918 units down and fail the last check below.
        const auto view = eng::render::FitGameView(c.window, 1080.0f / 1920.0f).ViewSize();
        const float scale = scaler.ScaleFor(view);
        EXPECT_NEAR(scale, c.scale, 1e-4) << c.window.width << "x" << c.window.height;
        EXPECT_NEAR(static_cast<float>(view.width) / scale, 1080, 0.01) << c.window.width << "x" << c.window.height;
        // A window wider than 9:16 can land on 1920 exactly (720 / 0.375), so a little room is
        // left for float error.
        EXPECT_GE(static_cast<float>(view.height) / scale, 1920 - 0.01) << c.window.width << "x" << c.window.height;
    }
}

TEST(CanvasScaler, RefusesScalesThatWouldBreakTheLayoutNamingTheValue) {
    eng::Engine engine;
    auto& scaler = eng::SceneObject::Create("Canvas").AddComponent<CanvasScaler>();
    // Infinity is here because it passes a plain "greater than zero" test, and NaN because it
    // fails every ordered comparison.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) {
        EXPECT_THROW(scaler.SetScaleFactor(bad), std::invalid_argument) << bad;
        EXPECT_THROW(scaler.SetReferenceResolution({bad, 1920}), std::invalid_argument) << bad;
    }
    // Read after the loop, so it covers all four refused values at once.
    EXPECT_EQ(scaler.ScaleFactor(), 1) << "a refused value leaves the old one";
}

class ScaledCanvasTest : public dwtest::UiFixture {
protected:
    // Half the reference size both ways, so the scale is 0.5 whichever side is matched.
    ScaledCanvasTest() : UiFixture(Screen(540, 960)) {}
};

TEST_F(ScaledCanvasTest, ALayoutForTheReferenceScreenFillsTheSameShareOfASmallerOne) {
    auto& canvasObject = MakeCanvas("Canvas");
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    // A bar across the top of the 1080 × 1920 reference: 1080 × 200 at the top edge.
    auto* bar = MakeBox(canvasObject, "TopBar", 0, 0, 1080, 200).GetComponent<eng::RectTransform>();
    // The bar's 1080 × 200 units times 0.5 give 540 × 100 pixels.
    const auto rect = bar->ScreenRect();
    EXPECT_FLOAT_EQ(rect.w, 540);
    EXPECT_FLOAT_EQ(rect.h, 100);
    EXPECT_FLOAT_EQ(rect.x, 0);
    EXPECT_FLOAT_EQ(rect.y, 0);
}

TEST(RectTransformScreenRect, WithoutAUiSystemTheScreenMustBeGiven) {
    eng::Engine engine;
    auto& rect = eng::SceneObject::Create("Box").AddComponent<eng::RectTransform>();
    try {
        // Reaching the next line means nothing was thrown. An exception of another type is not
        // caught here and fails the test as well.
        rect.ScreenRect();
        FAIL() << "expected an error";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("UiSystem"), std::string::npos) << e.what();
    }
}

}  // namespace
