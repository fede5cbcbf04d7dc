// Tweens of several passes: restart and yoyo, finite and endless, and the update callback.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween_fixture.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Tweens;
using tweentest::TweenTest;

// Plays tweens of one or more passes and records what their setters and callbacks see in frames of
// 0.25 s. The table test compares the value written in each frame, and the endless yoyo is sampled
// far into its run. The later tests count OnStepComplete calls, also for passes so short that
// several end within one frame, and check their order against OnComplete and how they respond to a
// kill.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    std::vector<float> values;  // after each 0.25 s frame of a 1 s pass from 0 to 10
};

// A time that falls on the border between two passes belongs to the next one, so restart shows 0
// at 1 s where the first pass would have shown 10. Only the last pass shows its own end, hence the
// closing 10. For yoyo the two passes agree at the border.
TEST_F(TweenTest, LoopsRepeatEachPassAndYoyoPlaysEverySecondPassBackwards) {
    const std::vector<LoopCase> cases = {
        {"restart twice", 2, LoopType::Restart, Ease::Linear, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}},
        {"yoyo three times", 3, LoopType::Yoyo, Ease::Linear, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10}},
        // Back from the end, the curve runs backwards in time: OutQuad(1 - t).
        {"yoyo twice eased", 2, LoopType::Yoyo, Ease::OutQuad, {4.375f, 7.5f, 9.375f, 10, 9.375f, 7.5f, 4.375f, 0}},
    };
    for (const auto& [name, loops, type, ease, values] : cases) {
        std::vector<float> seen;
        int done = 0;
        Tweens::Float(0, 10, 1.0, [&](float v) { seen.push_back(v); })
            .SetEase(ease)
            .SetLoops(loops, type)
            .OnComplete([&] { ++done; });
        // Two frames more than there are values, so that a write or a completion after the end
        // would be noticed.
        Frames(static_cast<int>(values.size()) + 2);
        ASSERT_EQ(seen.size(), values.size()) << name;
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(seen[i], values[i], 1e-5f) << name << " frame " << i;
        EXPECT_EQ(done, 1) << name;
    }
}

TEST_F(TweenTest, AnEndlessYoyoKeepsGoingBetweenItsEndsAndNeverCompletes) {
    float value = -1;
    int done = 0;
    const int id = Tweens::Float(0, 1, 0.5, [&](float v) { value = v; })
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Yoyo)
                       .OnComplete([&] { ++done; })
                       .Id();
    Frames(41);  // 10.25 s: 20 whole passes and half of the 21st, which goes forwards
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(2);  // half way back in the 22nd
    EXPECT_FLOAT_EQ(value, 0.5f);
    // 44 frames make 11 s, exactly 22 passes of 0.5 s, so the way back has just reached 0.
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(Tweens::IsActive(id));
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, OnUpdateRunsAfterEveryWriteIncludingTheLastAndNotDuringTheDelay) {
    float value = 0;
    std::vector<float> atUpdate;
    Tweens::Float(0, 1, 0.5, [&](float v) { value = v; }).SetEase(Ease::Linear).SetDelay(0.25).OnUpdate([&] {
        atUpdate.push_back(value);
    });
    Frames(5);
    // The delay is over exactly at the end of the first frame, which writes the start value 0. The
    // next two frames write 0.5 and 1, and the last two find the tween finished.
    EXPECT_EQ(atUpdate, (std::vector<float>{0, 0.5f, 1}));
}

}  // namespace

namespace {

TEST_F(TweenTest, EveryPassEndCallsTheStepCallbackOnceEvenWhenOneFrameEndsSeveral) {
    struct Case {
        const char* name;
        int loops;
        double pass;  // seconds a pass, in 0.25 s frames
        int frames;
        int steps, complete;  // calls seen after those frames
    };
    // The steps are the passes that fit into the frames, up to the number of loops. 8 frames are 2
    // s, or four passes of 0.5 s. 10 frames would hold five, but that tween stops after three. A
    // single frame holds four passes of 0.0625 s.
    const Case cases[] = {
        {"an endless yoyo: one call a half cycle", -1, 0.5, 8, 4, 0},
        {"three passes", 3, 0.5, 10, 3, 1},
        {"a frame that ends four passes at once", -1, 0.0625, 1, 4, 0},
        {"one pass and no more", 1, 0.5, 4, 1, 1},
    };
    for (const auto& c : cases) {
        int steps = 0;
        int complete = 0;
        int stepsAtComplete = -1;
        const int id = eng::Tweens::Float(0, 1, c.pass, [](float) {})
                           .SetLoops(c.loops, eng::LoopType::Yoyo)
                           .OnStepComplete([&] { ++steps; })
                           .OnComplete([&] {
                               ++complete;
                               stepsAtComplete = steps;
                           })
                           .Id();
        Frames(c.frames);
        EXPECT_EQ(steps, c.steps) << c.name;
        EXPECT_EQ(complete, c.complete) << c.name;
        if (c.complete > 0) {
            EXPECT_EQ(stepsAtComplete, c.loops) << c.name << ": the last step comes before completion";
        }
        // The callbacks refer to locals of this iteration, so an endless tween has to go before
        // they do. For a finished one the call finds nothing.
        eng::Tweens::Kill(id);
    }
}

TEST_F(TweenTest, AKillEndsNoPassAndAStepCallbackMayKillItsOwnTween) {
    int steps = 0;
    const int id = eng::Tweens::Float(0, 1, 0.5, [](float) {}).SetLoops(-1).OnStepComplete([&] { ++steps; }).Id();
    Frames(1);
    // Killed half way through its first pass. Completing it writes the end value but does not
    // count as the end of a pass.
    EXPECT_TRUE(eng::Tweens::Kill(id, true));
    EXPECT_EQ(steps, 0);

    int more = 0;
    // Declared first so that the callback can capture it by reference, and assigned before the
    // frame in which the callback runs.
    eng::Tween self;
    self = eng::Tweens::Float(0, 1, 0.0625, [](float) {}).SetLoops(-1).OnStepComplete([&] {
        ++more;
        self.Kill();
    });
    Frames(1);  // ends four passes at once; the first call kills it
    EXPECT_EQ(more, 1);
    EXPECT_FALSE(self.IsActive());
}

}  // namespace
