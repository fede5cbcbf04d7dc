// Tweens of several passes: restart and yoyo, finite and endless, and the update callback.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween_fixture.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Tweens;
using tweentest::TweenTest;

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    std::vector<float> values;  // after each 0.25 s frame of a 1 s pass from 0 to 10
};

TEST_F(TweenTest, LoopsRepeatEachPassAndYoyoPlaysEverySecondPassBackwards) {
    const std::vector<LoopCase> cases = {
        {"restart twice", 2, LoopType::Restart, Ease::Linear, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}},
        {"yoyo three times", 3, LoopType::Yoyo, Ease::Linear,
         {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10}},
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
        Frames(static_cast<int>(values.size()) + 2);
        ASSERT_EQ(seen.size(), values.size()) << name;
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(seen[i], values[i], 1e-5f) << name << " frame " << i;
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
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(Tweens::IsActive(id));
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, OnUpdateRunsAfterEveryWriteIncludingTheLastAndNotDuringTheDelay) {
    float value = 0;
    std::vector<float> atUpdate;
    Tweens::Float(0, 1, 0.5, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetDelay(0.25)
        .OnUpdate([&] { atUpdate.push_back(value); });
    Frames(5);
    EXPECT_EQ(atUpdate, (std::vector<float>{0, 0.5f, 1}));
}

}  // namespace
