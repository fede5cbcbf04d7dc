/*
 * Exercises the renderer's shape drawing by painting into a small offscreen picture, reading the
 * pixels back and comparing chosen ones with exact or nearly exact colours. Most tests go through
 * one fixture, which makes a fresh target for each test, so a clip or a leftover shape can't leak
 * from one test into the next. Within a test the order is clear, draw, then read back, since the
 * returned image is what gets inspected. The geometry tests at the end need no target: they call
 * the corner and path functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"
#include "engine/render/rounded_rect.h"
#include "pixel_probe.h"

using eng::render::Color;
using eng::render::Rect;

namespace {
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kRed{255, 0, 0, 255};

class RendererShapes : public ::testing::Test {
protected:
    // The target is declared before the reference because members are initialised in declaration
    // order, and the reference below is taken from it.
    eng::render::OffscreenTarget target{64, 48};
    eng::render::Renderer& renderer = target.GetRenderer();
};
}  // namespace

TEST_F(RendererShapes, ReportsTheTargetSize) { EXPECT_EQ(renderer.OutputSize(), (eng::render::Size{64, 48})); }

TEST_F(RendererShapes, ClearFillsEveryPixel) {
    renderer.Clear({10, 20, 30, 255});
    const auto image = renderer.ReadPixels();
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 48);
    // A single distinct colour shows no pixel was skipped; the last pixel, at 63,47, then tells
    // which colour it is.
    EXPECT_EQ(image.DistinctColors(2), 1u);
    EXPECT_EQ(image.At(63, 47), (Color{10, 20, 30, 255}));
}

TEST_F(RendererShapes, FillRectCoversExactlyItsPixels) {
    renderer.Clear(kBlack);
    renderer.FillRect({10, 5, 20, 8}, kRed);
    // The box's far edges are exclusive, so x 10 with width 20 gives right 30, and y 5 with height
    // 8 gives bottom 13. An extra or missing row or column shifts one of them.
    const auto box = dwtest::InkBox(renderer.ReadPixels(), kBlack);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->left, 10);
    EXPECT_EQ(box->top, 5);
    EXPECT_EQ(box->right, 30);
    EXPECT_EQ(box->bottom, 13);
}

TEST_F(RendererShapes, FillRectBlendsByAlpha) {
    struct Case {
        Color background, paint, expected;
    };
    // Each channel should be paint * a + background * (1 - a), with a = alpha / 255. Alpha 64 red
    // over blue gives red 64 and blue 255 - 64 = 191. Alpha 0 leaves the background as it was.
    const Case cases[] = {
        {kBlack, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {kBlack, {255, 0, 0, 128}, {128, 0, 0, 255}},
        {{0, 0, 255, 255}, {255, 0, 0, 64}, {64, 0, 191, 255}},
        {{200, 200, 200, 255}, {0, 0, 0, 0}, {200, 200, 200, 255}},
    };
    for (const auto& c : cases) {
        renderer.Clear(c.background);
        renderer.FillRect({0, 0, 8, 8}, c.paint);
        // Pixel 4,4 lies well inside the 8 by 8 rect, so edge handling can't affect the blended
        // value.
        const Color got = renderer.ReadPixels().At(4, 4);
        EXPECT_TRUE(dwtest::Near(got, c.expected))
            << "paint alpha " << int(c.paint.a) << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
}

TEST_F(RendererShapes, DrawRectPaintsOnlyABorderInsideTheRect) {
    renderer.Clear(kBlack);
    renderer.DrawRect({10, 10, 20, 20}, kRed, 2);
    // The rect covers pixels 10 to 29 both ways. With thickness 2 the left border is columns 10
    // and 11, so column 12 is already interior.
    const auto image = renderer.ReadPixels();
    EXPECT_EQ(image.At(10, 10), kRed);
    EXPECT_EQ(image.At(11, 20), kRed);
    EXPECT_EQ(image.At(29, 29), kRed);
    EXPECT_EQ(image.At(12, 20), kBlack) << "inside the 2-pixel border";
    EXPECT_EQ(image.At(20, 20), kBlack);
    EXPECT_EQ(image.At(30, 30), kBlack) << "outside the rect";
}

TEST_F(RendererShapes, TranslucentBorderHasOneEvenShade) {
    renderer.Clear(kBlack);
    renderer.DrawRect({4, 4, 30, 30}, {255, 255, 255, 128}, 3);
    const auto image = renderer.ReadPixels();
    // Corners are where overlapping pieces would show up twice as bright.
    EXPECT_EQ(image.At(5, 5), image.At(20, 5));
    // The rect ends at pixel 33, so its 3-pixel bottom border is rows 31 to 33. Pixel 32,32 lies
    // in the corner, where the bottom and right sides meet, and 20,32 in the bottom side alone.
    EXPECT_EQ(image.At(32, 32), image.At(20, 32));
}

TEST_F(RendererShapes, RoundedRectLeavesItsCornersEmpty) {
    renderer.Clear(kBlack);
    renderer.FillRoundedRect({8, 8, 40, 30}, 10, kRed);
    const auto image = renderer.ReadPixels();
    // The corner circle has its centre at 18,18 and radius 10. The middle of pixel 8,8 is about
    // 13.4 away, so it stays outside the curve.
    EXPECT_EQ(image.At(8, 8), kBlack) << "top-left corner is cut";
    EXPECT_EQ(image.At(47, 37), kBlack) << "bottom-right corner is cut";
    EXPECT_EQ(image.At(28, 23), kRed) << "centre";
    EXPECT_EQ(image.At(8, 23), kRed) << "middle of the left edge";
    EXPECT_EQ(image.At(28, 8), kRed) << "middle of the top edge";
}

TEST_F(RendererShapes, TranslucentRoundedRectHasOneEvenShade) {
    renderer.Clear(kBlack);
    renderer.FillRoundedRect({8, 8, 40, 30}, 10, {255, 255, 255, 100});
    const auto image = renderer.ReadPixels();
    // The fan's triangles meet at the centre and along spokes; none may overlap.
    const Color centre = image.At(28, 23);
    // Only the first point spells out its type; the rest are converted to it. The points spread
    // over different directions from the centre, so an overlap between triangles has several
    // chances to show as a brighter pixel.
    for (auto [x, y] : {std::pair{27, 22}, {12, 23}, {28, 10}, {40, 30}, {20, 14}}) {
        EXPECT_EQ(image.At(x, y), centre) << x << "," << y;
    }
}

TEST_F(RendererShapes, RoundedOutlineLeavesItsMiddleEmpty) {
    renderer.Clear(kBlack);
    renderer.DrawRoundedRect({8, 8, 40, 30}, 8, kRed, 3);
    const auto image = renderer.ReadPixels();
    EXPECT_EQ(image.At(28, 23), kBlack) << "centre";
    EXPECT_EQ(image.At(9, 23), kRed) << "left edge";
    EXPECT_EQ(image.At(28, 36), kRed) << "bottom edge";
    EXPECT_EQ(image.At(8, 8), kBlack) << "corner is cut";
}

TEST(RoundedRectGeometry, ClampsTheRadiusToHalfTheShorterSide) {
    struct Case {
        float radius, expected;
    };
    const Rect rect{0, 0, 40, 10};
    // Half of the shorter side, 10, is 5, so 50 comes down to 5 while 3 and 5 pass through.
    // Negative and NaN radii become 0.
    const Case cases[] = {{3, 3}, {5, 5}, {50, 5}, {0, 0}, {-4, 0}, {std::nanf(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(eng::render::ClampCornerRadius(rect, c.radius), c.expected) << c.radius;
}

TEST(RoundedRectGeometry, PathStaysOnTheRectsBorder) {
    const Rect rect{10, 20, 40, 30};
    const auto path = eng::render::RoundedRectPath(rect, 8, 4);
    // This check is fatal because front() below needs a path that isn't empty.
    ASSERT_EQ(path.size(), 20u);
    for (auto p : path) {
        // The small allowance is for float rounding in points that lie right on the border.
        EXPECT_GE(p.x, rect.x - 1e-3f);
        EXPECT_LE(p.x, rect.Right() + 1e-3f);
        EXPECT_GE(p.y, rect.y - 1e-3f);
        EXPECT_LE(p.y, rect.Bottom() + 1e-3f);
    }
    // The path begins on the left side, one radius below the top: at 10,28 for this rect.
    EXPECT_NEAR(path.front().x, rect.x, 1e-3f);
    EXPECT_NEAR(path.front().y, rect.y + 8, 1e-3f);
}

TEST_F(RendererShapes, ClipLimitsDrawing) {
    renderer.Clear(kBlack);
    renderer.SetClip(Rect{0, 0, 16, 48});
    renderer.FillRect({0, 0, 64, 48}, kRed);
    const auto image = renderer.ReadPixels();
    // The clip spans x 0 to 16 with the right edge exclusive, so column 15 is the last one
    // painted.
    EXPECT_EQ(image.At(15, 10), kRed);
    EXPECT_EQ(image.At(16, 10), kBlack);
}

TEST_F(RendererShapes, AnEmptyOrBrokenClipDrawsNothingRatherThanEverything) {
    const float nan = std::nanf("");
    const Rect clips[] = {{10, 10, 0, 0}, {10, 10, -5, 4}, {10, 10, 4, -5}, {nan, 0, 10, 10}, {0, 0, nan, 10}};
    for (const Rect& clip : clips) {
        // Lifts the clip set by the previous pass, so each broken clip is tried from the same
        // starting state.
        renderer.BeginFrame();
        renderer.Clear(kBlack);
        renderer.SetClip(clip);
        renderer.FillRect({0, 0, 64, 48}, kRed);
        EXPECT_EQ(renderer.ReadPixels().DistinctColors(2), 1u) << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h;
    }
}

TEST_F(RendererShapes, BeginFrameLiftsTheClip) {
    renderer.SetClip(Rect{0, 0, 1, 1});
    renderer.BeginFrame();
    renderer.Clear(kBlack);
    renderer.FillRect({0, 0, 64, 48}, kRed);
    // Pixel 40,40 is far outside the 1 by 1 clip, so it turns red only if that clip is gone.
    EXPECT_EQ(renderer.ReadPixels().At(40, 40), kRed);
}

TEST_F(RendererShapes, ShapesOfNoSizeOrBrokenNumbersDrawNothing) {
    renderer.Clear(kBlack);
    const float nan = std::nanf("");
    renderer.FillRect({5, 5, 0, 10}, kRed);
    renderer.FillRect({5, 5, -3, 10}, kRed);
    renderer.FillRect({5, 5, nan, 10}, kRed);
    renderer.DrawRect({5, 5, 10, 10}, kRed, 0);
    renderer.FillRoundedRect({5, 5, nan, nan}, 4, kRed);
    renderer.DrawRoundedRect({5, 5, 10, 10}, 4, kRed, nan);
    // The calls above cover zero, negative and NaN sizes and a zero or NaN thickness. They share
    // one cleared picture, so a pixel left by one of them adds a second colour.
    EXPECT_EQ(renderer.ReadPixels().DistinctColors(2), 1u);
}
