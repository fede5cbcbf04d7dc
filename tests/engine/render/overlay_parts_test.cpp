/*
 * Checks the parts of the debug overlay: the progress bar, the frame rate counter, and the overlay
 * that holds text lines and bars by key and draws them in a panel. The arithmetic and the stored
 * state are tested without a renderer. Drawing is tested on an offscreen target, by reading the
 * pixels back and looking at single ones or at the box of pixels that differ from the background.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/debug_overlay.h"
#include "engine/render/fps_counter.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/progress_bar.h"
#include "engine/render/renderer.h"
#include "pixel_probe.h"

using eng::render::Color;
using eng::render::DebugOverlay;
using eng::render::Rect;

TEST(ProgressBar, FillGrowsFromTheLeftWithTheClampedValue) {
    struct Case {
        float value;
        float expectedWidth;
    };
    const Rect bar{10, 20, 200, 8};
    // Values outside 0 to 1 are clamped before they scale the width of 200, so 0.25 gives 50 and
    // 1.5 gives 200. Infinity fills the bar, and NaN, which has no nearest end, counts as empty.
    const Case cases[] = {{0, 0}, {0.25f, 50}, {0.5f, 100}, {1, 200}, {-1, 0}, {1.5f, 200}, {std::nanf(""), 0},
                          {INFINITY, 200}};
    for (const auto& c : cases) {
        const Rect fill = eng::render::ProgressFillRect(bar, c.value);
        EXPECT_EQ(fill.x, 10) << c.value;
        EXPECT_EQ(fill.y, 20) << c.value;
        EXPECT_EQ(fill.h, 8) << c.value;
        EXPECT_FLOAT_EQ(fill.w, c.expectedWidth) << c.value;
    }
}

TEST(ProgressBar, DrawsFillAndBackgroundInTheirColours) {
    eng::render::OffscreenTarget target(120, 20);
    auto& renderer = target.GetRenderer();
    eng::render::ProgressBarStyle style;
    style.back = {0, 0, 255, 255};
    style.fill = {0, 255, 0, 255};
    style.border = {255, 0, 0, 255};
    renderer.Clear({0, 0, 0, 255});
    // The bar spans x from 10 to 110, and 0.3 of its width of 100 fills it to about x = 40. So x =
    // 20 shows the fill, x = 80 the background, and the corner at (10, 5) the border.
    eng::render::DrawProgressBar(renderer, {10, 5, 100, 10}, 0.3f, style);
    const auto image = renderer.ReadPixels();
    EXPECT_EQ(image.At(20, 10), style.fill);
    EXPECT_EQ(image.At(80, 10), style.back);
    EXPECT_EQ(image.At(10, 5), style.border);
}

TEST(FpsCounter, AveragesOverFullWindows) {
    struct Case {
        const char* what;
        std::vector<double> frames;
        double expected;
    };
    // The rate is frames divided by time, so two frames of 0.1 s give 2 / 0.2 = 10. A broken frame
    // time adds no time but is still counted as a frame: four frames in 0.5 s give 8.
    const Case cases[] = {
        {"no frames yet", {}, 0},
        {"steady 60 Hz", std::vector<double>(60, 1.0 / 60), 60},
        {"steady 30 Hz", std::vector<double>(30, 1.0 / 30), 30},
        {"before a window fills, the average so far", {0.1, 0.1}, 10},
        {"broken frame times count as zero", {0.25, -1, std::nan(""), 0.25}, 8},
    };
    for (const auto& c : cases) {
        eng::render::FpsCounter counter(0.5);
        for (double f : c.frames) counter.AddFrame(f);
        EXPECT_NEAR(counter.Fps(), c.expected, 0.01) << c.what;
    }
}

TEST(FpsCounter, HoldsItsValueWhileTheNextWindowFills) {
    eng::render::FpsCounter counter(0.5);
    for (int i = 0; i < 30; ++i) counter.AddFrame(1.0 / 60);  // one full window at 60
    // 0.2 s does not fill the 0.5 s window, so the finished one still counts. Averaging the hitch
    // in at once would give 31 frames in 0.7 s, about 44.
    counter.AddFrame(0.2);                                     // a hitch starts the next window
    EXPECT_NEAR(counter.Fps(), 60, 0.01);
}

TEST(DebugOverlay, KeepsLinesInTheOrderTheirKeysFirstCame) {
    DebugOverlay overlay;
    overlay.SetLine("startup", "Loading 10%");
    overlay.SetLine("net", "offline");
    // Setting a known key again changes its text but keeps its place, so a line that is updated
    // often does not jump about in the panel.
    overlay.SetLine("startup", "Loading 50%");

    ASSERT_EQ(overlay.Lines().size(), 2u);
    EXPECT_EQ(overlay.Lines()[0].key, "startup");
    EXPECT_EQ(overlay.Lines()[0].text, "Loading 50%");
    EXPECT_EQ(overlay.Lines()[1].key, "net");
    EXPECT_EQ(overlay.LineText("startup"), "Loading 50%");

    overlay.ClearLine("startup");
    EXPECT_EQ(overlay.LineText("startup"), std::nullopt);
    ASSERT_EQ(overlay.Lines().size(), 1u);
    // Clearing a key that was never set is allowed and changes nothing.
    overlay.ClearLine("never-set");
    EXPECT_EQ(overlay.Lines().size(), 1u);
}

// Progress is clamped when it is stored, so readers get 1 for 1.7 and 0 for NaN. The second call
// uses the same key and replaces the bar, and a cleared key gives no value at all rather than 0.
TEST(DebugOverlay, ClampsProgressValues) {
    DebugOverlay overlay;
    overlay.SetProgress("load", 1.7f);
    EXPECT_EQ(overlay.Progress("load"), 1.0f);
    overlay.SetProgress("load", std::nanf(""));
    EXPECT_EQ(overlay.Progress("load"), 0.0f);
    EXPECT_EQ(overlay.Bars().size(), 1u);
    overlay.ClearProgress("load");
    EXPECT_EQ(overlay.Progress("load"), std::nullopt);
}

TEST(DebugOverlay, StatsTextShowsFrameAndFps) {
    EXPECT_EQ(DebugOverlay::StatsText({120, 59.94}), "frame 120  59.9 fps");
    // A rate that is not a number is shown as 0.0, and rates are printed with one decimal.
    EXPECT_EQ(DebugOverlay::StatsText({1, std::nan("")}), "frame 1  0.0 fps");
}

namespace {
// Gives each test a fresh target. The target must stay declared before the renderer, because the
// reference is initialised from it. DrawOver clears first, so pictures drawn one after another in
// a test do not mix.
class OverlayDrawing : public ::testing::Test {
protected:
    static constexpr Color kBackground{30, 60, 90, 255};
    eng::render::OffscreenTarget target{300, 200};
    eng::render::Renderer& renderer = target.GetRenderer();

    eng::render::Image DrawOver(const DebugOverlay& overlay) {
        renderer.Clear(kBackground);
        overlay.Draw(renderer, {42, 60});
        return renderer.ReadPixels();
    }
};
}  // namespace

TEST_F(OverlayDrawing, DrawsAPanelInTheTopLeftOverTheBackground) {
    DebugOverlay overlay;
    overlay.SetLine("startup", "Duelwise — start-up");
    const auto image = DrawOver(overlay);
    const auto box = dwtest::InkBox(image, kBackground);
    // The box is optional and empty if nothing was drawn, so the test stops here before the lines
    // below read from it.
    ASSERT_TRUE(box);
    EXPECT_LT(box->left, 20);
    EXPECT_LT(box->top, 20);
    EXPECT_LT(box->bottom, 100) << "two lines only";
    EXPECT_GT(image.DistinctColors(10), 3u) << "panel, text and its anti-aliasing";
    EXPECT_EQ(image.At(299, 199), kBackground);
}

TEST_F(OverlayDrawing, GrowsWithItsLinesAndBars) {
    DebugOverlay overlay;
    // The statistics line is drawn even when no line or bar has been set, so the box exists and
    // its bottom edge is the starting height for the comparisons.
    const int statsOnly = dwtest::InkBox(DrawOver(overlay), kBackground)->bottom;
    overlay.SetLine("a", "first line");
    overlay.SetLine("b", "second line");
    const int withLines = dwtest::InkBox(DrawOver(overlay), kBackground)->bottom;
    overlay.SetProgress("startup", 0.5f);
    const int withBar = dwtest::InkBox(DrawOver(overlay), kBackground)->bottom;
    EXPECT_GT(withLines, statsOnly);
    EXPECT_GT(withBar, withLines);
}

TEST_F(OverlayDrawing, AHiddenOverlayDrawsNothing) {
    DebugOverlay overlay;
    overlay.SetLine("startup", "Loading");
    overlay.SetVisible(false);
    // Hiding covers the statistics line too: only the background colour is left, and a limit of 2
    // is enough to notice a second one.
    EXPECT_EQ(DrawOver(overlay).DistinctColors(2), 1u);
}
