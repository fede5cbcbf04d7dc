// The game's view inside outputs of every shape: whole when narrow enough, else
// full height at the widest shape, centred between two bars.
#include "engine/render/game_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"

namespace {

using eng::render::FitGameView;
using eng::render::GameView;
using eng::render::Rect;
using eng::render::Size;

constexpr float kPortrait = 1080.0f / 1920.0f;  // 0.5625

TEST(GameView, APortraitGameIsPillarboxedInWiderOutputsAndFillsNarrowerOnes) {
    struct Case {
        Size output;
        float aspect;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {{540, 960}, kPortrait, {0, 0, 540, 960}},        // exactly the game's shape
        {{360, 640}, kPortrait, {0, 0, 360, 640}},
        {{1440, 2560}, kPortrait, {0, 0, 1440, 2560}},
        {{360, 900}, kPortrait, {0, 0, 360, 900}},        // a tall phone: more room down, all of it used
        {{1280, 720}, kPortrait, {437, 0, 405, 720}},     // 720 × 0.5625 = 405; (1280 − 405) / 2 = 437.5, whole pixels
        {{1920, 1080}, kPortrait, {656, 0, 607, 1080}},   // 607.5 rounds down, never wider; (1920 − 607) / 2 = 656.5
        {{1080, 1080}, kPortrait, {236, 0, 607, 1080}},
        {{600, 960}, kPortrait, {30, 0, 540, 960}},       // a little too wide: thin bars
        {{1280, 720}, 0, {0, 0, 1280, 720}},              // no shape given: any shape
        {{1280, 720}, NAN, {0, 0, 1280, 720}},
        {{0, 0}, kPortrait, {0, 0, 0, 0}},                // a minimised window
    };
    for (const auto& c : cases) {
        const GameView view = FitGameView(c.output, c.aspect);
        EXPECT_EQ(view.rect, c.expected) << c.output.width << "x" << c.output.height << " at " << c.aspect << ": "
                                         << view.rect.x << "," << view.rect.y << " " << view.rect.w << "x"
                                         << view.rect.h;
        EXPECT_EQ(view.output, c.output);
    }
}

TEST(GameView, TheRendererGivesTheViewOfItsOutputAtTheShapeItWasGiven) {
    eng::render::OffscreenTarget target(1280, 720);
    auto& renderer = target.GetRenderer();
    EXPECT_EQ(renderer.View(), GameView::Whole({1280, 720})) << "any shape until told otherwise";
    renderer.SetWidestAspect(kPortrait);
    EXPECT_EQ(renderer.View().rect, (Rect{437, 0, 405, 720}));
    for (float bad : {-0.5f, NAN, INFINITY}) {
        EXPECT_THROW(renderer.SetWidestAspect(bad), std::invalid_argument) << bad;
    }
    EXPECT_FLOAT_EQ(renderer.WidestAspect(), kPortrait) << "a refused value leaves the old one";
}

}  // namespace
