// Tweens belong to the main loop they were made on: a newer loop has its own, and an
// older loop's tweens are found again once the newer one goes, even while the newer
// loop's runner is still finishing the frame it was destroyed in.
#include <gtest/gtest.h>

#include <memory>

#include "engine/async/main_loop.h"
#include "engine/tween/tweens.h"

namespace {

using eng::Tweens;
using eng::async::MainLoop;

TEST(TweenLoops, ANewerLoopHasItsOwnTweensAndTheOlderLoopsAreFoundAgainWhenItGoes) {
    MainLoop outer;
    const int outerId = Tweens::Float(0, 1, 10.0, [](float) {}).Id();
    auto inner = std::make_unique<MainLoop>();
    EXPECT_FALSE(Tweens::IsActive(outerId)) << "a newer loop does not see an older loop's tweens";
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // The newer loop is destroyed by its own tween, in the middle of the frame that ticks it.
    bool outerFoundDuringThatFrame = false;
    int outerCountDuringThatFrame = -1;
    Tweens::Float(0, 1, 1.0, [&](float) {
        if (!inner) return;
        inner.reset();
        outerFoundDuringThatFrame = Tweens::IsActive(outerId);
        outerCountDuringThatFrame = Tweens::ActiveCount();
    });
    inner->BeginFrame(0.25, 0.25);
    inner->RunFramePhase();

    ASSERT_EQ(inner, nullptr) << "the tween did not run";
    EXPECT_TRUE(outerFoundDuringThatFrame);
    EXPECT_EQ(outerCountDuringThatFrame, 1);
    EXPECT_TRUE(Tweens::IsActive(outerId));
    EXPECT_TRUE(Tweens::Kill(outerId));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
