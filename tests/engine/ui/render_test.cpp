// What the UI render pass puts on screen: colours where images are, stacking, fades,
// fills, rounded corners, labels, sprites, scaled canvases, on both kinds of target.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "../render/pixel_probe.h"
#include "../render/temp_dir.h"
#include "../support/log_capture.h"
#include "engine/content/content.h"
#include "engine/platform/window_driver.h"
#include "engine/render/image_file.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace {

using eng::render::Color;
using dwtest::kBackground;

// The test colours are opaque, so where nothing fades them the pixel is the colour itself,
// whatever lies behind.
constexpr Color kRed{220, 30, 30, 255};
constexpr Color kBlue{30, 60, 220, 255};
constexpr Color kWhite{255, 255, 255, 255};

// One pixel to look at, the colour it should have, and words for the failure message.
struct Probe {
    int x, y;
    Color expected;
    const char* what;
};

// Tests set up images and labels on a canvas, then read single pixels out of the finished frame.
// ExpectPixels() runs the frame itself, so a test can change a property and call it again to see
// the effect. Probes come in pairs, one where the colour should be and one just outside it,
// because a drawing that covers too much is as wrong as one that covers too little.
class UiRenderTest : public dwtest::UiFixture {
protected:
    UiRenderTest() : canvas(MakeCanvas("Canvas")) {}
    void ExpectPixels(const std::vector<Probe>& probes) {
        // Draws a new frame first; without it the probes would read the picture from before the
        // latest changes.
        driver.Step();
        const auto frame = driver.LastFrame();
        for (const auto& p : probes) {
            // Near() allows a small difference in the channels, which blending and rounding need.
            EXPECT_TRUE(dwtest::Near(frame.At(p.x, p.y), p.expected))
                << p.what << " at (" << p.x << ", " << p.y << ")";
        }
    }
    eng::SceneObject& canvas;
};

// Right and bottom edges are exclusive: the last pixels are 20 + 100 - 1 = 119 and 40 + 50 - 1 =
// 89, and column 120 and row 90 are already background.
TEST_F(UiRenderTest, AnImageHasItsColourWhereItIsAndNowhereElse) {
    MakeImage(canvas, "Panel", 20, 40, 100, 50, kRed);
    ExpectPixels({{20, 40, kRed, "top-left pixel"},
                  {119, 89, kRed, "bottom-right pixel"},
                  {70, 65, kRed, "middle"},
                  {19, 40, kBackground, "left of it"},
                  {120, 89, kBackground, "right of it"},
                  {70, 90, kBackground, "below it"}});
}

TEST_F(UiRenderTest, AnImageDestroyedInAFrameIsNotDrawnInThatFrame) {
    auto& image = MakeImage(canvas, "Toast", 0, 0, 100, 100, kRed);
    driver.GetEngine().Destroy(image.GameObject());
    ExpectPixels({{50, 50, kBackground, "gone from the Destroy call on"}});
}

// The badge spans 140 to 160 and Front ends at 150, so the probe at (145, 145) is covered by both
// and must show the higher canvas. Floor fills the whole screen from the canvas of order -1: drawn
// in order of creation it would hide everything else.
TEST_F(UiRenderTest, LaterSiblingsAndHigherCanvasesAreDrawnOnTop) {
    MakeImage(canvas, "Back", 0, 0, 100, 100, kRed);
    MakeImage(canvas, "Front", 50, 50, 100, 100, kBlue);
    auto& overlay = MakeCanvas("Overlay", 1);
    MakeImage(overlay, "Badge", 140, 140, 20, 20, kWhite);
    auto& below = MakeCanvas("Below", -1);  // made last, drawn first
    MakeImage(below, "Floor", 0, 0, 200, 300, {40, 40, 40, 255});
    ExpectPixels({{25, 25, kRed, "back only"},
                  {75, 75, kBlue, "overlap: the later sibling"},
                  {145, 145, kWhite, "overlay canvas"},
                  {180, 250, {40, 40, 40, 255}, "lower canvas under everything"}});
}

// The group is on the panel and the image is its child, so the fade has to be passed down. The
// image's own colour stays opaque white throughout.
TEST_F(UiRenderTest, CanvasGroupAlphaFadesEverythingBelowIt) {
    auto& panel = MakeBox(canvas, "Panel", 0, 0, 200, 300);
    auto& group = panel.AddComponent<eng::ui::CanvasGroup>();
    MakeImage(panel, "White", 0, 0, 100, 100, kWhite);
    group.SetAlpha(0.5f);
    ExpectPixels({{50, 50, {133, 138, 143, 255}, "half white over the background"}});
    group.SetAlpha(0);
    ExpectPixels({{50, 50, kBackground, "invisible"}});
}

// A quarter of 100 pixels is 25. The probe outside lies 40 from the filled edge, so an amount read
// as a half would also fail. The radial fill starts at the top and turns clockwise, so its first
// quarter is the upper-right quadrant.
TEST_F(UiRenderTest, AFillAmountShowsThatPartFromItsOrigin) {
    struct Case {
        eng::ui::FillMethod method;
        eng::ui::FillOrigin origin;
        std::vector<Probe> probes;
    };
    using M = eng::ui::FillMethod;
    using O = eng::ui::FillOrigin;
    // The image is (0, 0, 100, 100), filled a quarter.
    const std::vector<Case> cases = {
        {M::Horizontal, O::Left, {{10, 50, kRed, "left quarter"}, {40, 50, kBackground, "beyond it"}}},
        {M::Horizontal, O::Right, {{90, 50, kRed, "right quarter"}, {60, 50, kBackground, "beyond it"}}},
        {M::Vertical, O::Bottom, {{50, 90, kRed, "bottom quarter"}, {50, 60, kBackground, "above it"}}},
        {M::Vertical, O::Top, {{50, 10, kRed, "top quarter"}, {50, 40, kBackground, "below it"}}},
        {M::Radial360, O::Top,
         {{75, 25, kRed, "upper-right quadrant"}, {25, 25, kBackground, "upper-left"}, {75, 75, kBackground, "lower-right"}}},
    };
    auto& image = MakeImage(canvas, "Bar", 0, 0, 100, 100, kRed);
    // Set once, before the loop: SetFill() changes the method and origin and must leave the amount
    // alone.
    image.SetFillAmount(0.25f);
    for (const auto& c : cases) {
        image.SetFill(c.method, c.origin);
        ExpectPixels(c.probes);
    }
}

// The image covers (20, 20) to (139, 79). The top-left arc has its centre at (40, 40), and (21,
// 21) is about 27 away from it, outside the radius of 20. The top edge is straight from x = 40 to
// 120, so (80, 21) is filled.
TEST_F(UiRenderTest, RoundedCornersLeaveTheCornersEmpty) {
    auto& image = MakeImage(canvas, "Button", 20, 20, 120, 60, kBlue);
    image.SetCornerRadius(20);
    ExpectPixels({{21, 21, kBackground, "top-left corner"},
                  {138, 78, kBackground, "bottom-right corner"},
                  {80, 50, kBlue, "middle"},
                  {80, 21, kBlue, "top edge between the corners"}});
}

// Checks where the ink falls, not its shape, so the test holds without exact glyph pixels. The
// rectangle runs from 20 to 180 and 100 to 160, with its centre at (100, 130); the tolerances
// allow for glyphs that do not fill their line evenly.
TEST_F(UiRenderTest, ALabelInksInsideItsRectangleInItsColour) {
    auto& label = MakeBox(canvas, "Title", 20, 100, 160, 60).AddComponent<eng::ui::Label>();
    label.SetText("Level 7");
    label.SetColor(kWhite);
    label.SetFontSize(24);
    label.SetAlignment(eng::ui::TextAnchor::MiddleCenter);
    driver.Step();
    const auto frame = driver.LastFrame();
    const auto box = dwtest::InkBox(frame, kBackground);
    // An assertion, because the lines below read through box, which is empty when nothing was
    // drawn.
    ASSERT_TRUE(box.has_value()) << "the text was drawn";
    EXPECT_GE(box->left, 20);
    EXPECT_LE(box->right, 180);
    EXPECT_GE(box->top, 100);
    EXPECT_LE(box->bottom, 160);
    EXPECT_NEAR((box->left + box->right) / 2.0, 100, 4) << "centred across";
    EXPECT_NEAR((box->top + box->bottom) / 2.0, 130, 6) << "centred down";
    // Hard-edged text would show two colours, background and ink; more than two means the edges
    // are blended.
    EXPECT_GT(frame.DistinctColors(3), 2u) << "anti-aliased white ink";
}

// At a scale of one half, the box from 100 to 200 in reference units lands on pixels 50 to 99, so
// pixel 100 is the first one outside.
TEST_F(UiRenderTest, ACanvasScaledToTheScreenDrawsItsReferenceLayoutSmaller) {
    auto& scaler = canvas.AddComponent<eng::ui::CanvasScaler>();
    scaler.SetUiScaleMode(eng::ui::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({400, 600});  // the 200 × 300 screen is half of it
    MakeImage(canvas, "Box", 100, 100, 100, 100, kRed);
    ExpectPixels({{50, 50, kRed, "scaled top-left"}, {99, 99, kRed, "scaled bottom-right"}, {100, 100, kBackground, "beyond"}});
}

// The image shrinks to 50 × 50 around (100, 100) and covers 75 to 125. (60, 60) was inside before,
// and (76, 76) is just inside the new corner; shrinking towards the top-left corner would fill the
// first instead.
TEST_F(UiRenderTest, ALocalScaleShrinksAnImageAboutItsPivot) {
    auto& image = MakeImage(canvas, "Popup", 50, 50, 100, 100, kRed);
    auto& rect = *image.GetComponent<eng::RectTransform>();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({100, -100});  // the pivot in the middle of (50, 50, 100, 100)
    image.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectPixels({{100, 100, kRed, "centre"}, {60, 60, kBackground, "old corner"}, {76, 76, kRed, "new corner"}});
}

// Adds a temporary content folder with one real picture. The order in the constructor matters: the
// sprites directory has to exist before the PNG is saved, and the root is set once the file is
// there.
class SpriteRenderTest : public UiRenderTest {
protected:
    SpriteRenderTest() {
        std::filesystem::create_directories(content / "sprites");
        // A single flat colour, so stretching 4 × 4 up to 40 × 40 cannot change the expected
        // pixel.
        eng::render::SavePng(eng::render::Image::Filled(4, 4, {0, 200, 100, 255}), content / "sprites/leaf.png");
        eng::Content::SetRoot(content.Path());
    }
    dwtest::TempDir content;
};

// The sprite is named by its path below the content root, without the extension. White leaves the
// picture's colour as it is. With an alpha of 128 the green 200 adds about 200 × 128 / 255 = 100,
// and the background behind it supplies the rest of the 110.
TEST_F(SpriteRenderTest, ASpriteDrawsItsPictureTintedByTheImageColour) {
    auto& image = MakeImage(canvas, "Leaf", 0, 0, 40, 40, kWhite);
    image.SetSprite("sprites/leaf");
    ExpectPixels({{20, 20, {0, 200, 100, 255}, "the picture, stretched"}, {45, 20, kBackground, "beyond"}});
    image.SetColor({255, 255, 255, 128});
    ExpectPixels({{20, 20, {5, 110, 65, 255}, "half transparent"}});
}

TEST_F(SpriteRenderTest, AMissingSpriteIsReportedOnceAndDrawsThePlainColour) {
    auto& image = MakeImage(canvas, "Answer", 0, 0, 40, 40, kRed);
    image.SetSprite("sprites/no_such_picture");
    // Created before the first draw, which is when the missing picture is reported.
    dwtest::LogCapture capture;
    ExpectPixels({{20, 20, kRed, "plain colour"}});
    // A second frame draws the same image again. The error count must still be one, so a missing
    // picture does not fill the log on each frame.
    driver.Step();
    const auto errors = capture.OfType(eng::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find("sprites/no_such_picture"), std::string::npos) << errors[0].condition;
}

// The window driver takes the place of the fixture's driver, so the UI system, the draw hook and
// the canvas are set up by hand. It shows that the screenshot of a window includes what the hook
// drew.
TEST(UiRenderOnWindow, TheUiIsInTheWindowsScreenshotToo) {
    // Has to come before the driver is created, since SDL chooses its video driver when video
    // starts. The dummy one needs no display, and the inner block ends the driver before the hint
    // is reset.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    {
        eng::WindowConfig config;
        config.width = 90;
        config.height = 160;
        config.targetFps = 0;
        eng::WindowDriver driver(config);
        // Hidden so that nothing but the hook's drawing is in the frame that is compared.
        driver.Overlay().SetVisible(false);
        eng::ui::UiSystem ui(driver);
        driver.SetDrawHook([&ui](eng::render::Renderer& r) {
            // Clear first, then the UI: the other way round, the background would wipe out what
            // was drawn.
            r.Clear(kBackground);
            ui.Draw(r);
        });
        auto& canvas = eng::SceneObject::Create("Canvas");
        canvas.AddComponent<eng::ui::Canvas>();
        auto& box = eng::SceneObject::Create("Box", &canvas);
        dwtest::PlaceTopLeft(box.AddComponent<eng::RectTransform>(), 10, 10, 30, 30);
        box.AddComponent<eng::ui::Image>().SetColor(kRed);
        driver.Run(2);
        const auto frame = driver.LastFrame();
        // The box spans 10 to 40. These two checks want the exact colours, without the tolerance
        // of ExpectPixels().
        EXPECT_EQ(frame.At(20, 20), kRed);
        EXPECT_EQ(frame.At(60, 100), kBackground);
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
}

}  // namespace
