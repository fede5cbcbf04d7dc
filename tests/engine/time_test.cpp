/*
 * Feeds an engine chosen frame lengths and checks the clocks that result, so the outcome doesn't
 * hang on how fast the machine runs. In these cases a frame length is multiplied by timeScale and
 * then capped to give deltaTime, which adds up to time, while unscaledDeltaTime keeps the length
 * as given. GetTime() hands out the engine's live state: settings are written through it before
 * Frame() and the clocks are read after it.
 */
#include "engine/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/probe.h"

namespace {

using eng::Engine;

TEST(Time, FramesAdvanceTheGameAndUnscaledClocks) {
    Engine engine;
    const auto& t = engine.GetTime();
    EXPECT_EQ(t.frameCount, 0);
    engine.Frame(0.1);
    engine.GetTime().timeScale = 0.5;
    engine.Frame(0.2);
    EXPECT_EQ(t.frameCount, 2);
    EXPECT_DOUBLE_EQ(t.unscaledDeltaTime, 0.2);
    EXPECT_DOUBLE_EQ(t.deltaTime, 0.1);
    // The new scale applies only from the second frame on: 0.1 * 1 + 0.2 * 0.5 = 0.2.
    EXPECT_DOUBLE_EQ(t.time, 0.2);
    EXPECT_DOUBLE_EQ(t.unscaledTime, 0.3);
    EXPECT_GE(t.realtimeSinceStartup, 0.0);
}

TEST(Time, ATimeScaleOfZeroStopsGameTimeAndPhysicsButNotUnscaledTime) {
    Engine engine;
    int steps = 0;
    engine.SetPhysicsHook([&](double) { ++steps; });
    engine.GetTime().timeScale = 0;
    for (int i = 0; i < 10; ++i) engine.Frame(0.05);
    EXPECT_DOUBLE_EQ(engine.GetTime().time, 0.0);
    EXPECT_DOUBLE_EQ(engine.GetTime().deltaTime, 0.0);
    EXPECT_NEAR(engine.GetTime().unscaledTime, 0.5, 1e-12);
    EXPECT_EQ(steps, 0);
}

TEST(Time, AFrameLongerThanMaximumDeltaTimeRunsAtMostThatMuchGameTime) {
    struct Case {
        double timeScale;
        double frame;
        double expectedDelta;
    };
    // The cap applies after scaling: 0.2 at scale 3 would be 0.6 and is cut to 1/3, while 0.2 at
    // scale 1 stays below it.
    for (const Case& c : {Case{1, 2.0, 1.0 / 3}, Case{3, 0.2, 1.0 / 3}, Case{1, 0.2, 0.2}}) {
        Engine engine;
        engine.GetTime().maximumDeltaTime = 1.0 / 3;
        engine.GetTime().timeScale = c.timeScale;
        engine.Frame(c.frame);
        EXPECT_NEAR(engine.GetTime().deltaTime, c.expectedDelta, 1e-12) << "scale " << c.timeScale << " frame " << c.frame;
        EXPECT_DOUBLE_EQ(engine.GetTime().unscaledDeltaTime, c.frame);
    }
}

TEST(Time, ABadClockReadingStallsTheGameInsteadOfRewindingIt) {
    Engine engine;
    // A good frame first puts time at 0.1, so a rewind or a NaN would show.
    engine.Frame(0.1);
    for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        engine.Frame(bad);
        EXPECT_DOUBLE_EQ(engine.GetTime().deltaTime, 0.0) << bad;
        EXPECT_DOUBLE_EQ(engine.GetTime().time, 0.1) << bad;
    }
}

TEST(Time, SmoothDeltaTimeFollowsTheDeltaGradually) {
    Engine engine;
    engine.Frame(0.1);
    EXPECT_DOUBLE_EQ(engine.GetTime().smoothDeltaTime, 0.1);
    engine.Frame(0.2);
    const double smooth = engine.GetTime().smoothDeltaTime;
    EXPECT_GT(smooth, 0.1);
    EXPECT_LT(smooth, 0.2);
    for (int i = 0; i < 100; ++i) engine.Frame(0.2);
    EXPECT_NEAR(engine.GetTime().smoothDeltaTime, 0.2, 1e-6);
}

TEST(Time, FixedTimeAdvancesByTheStepAndIsFlaggedDuringFixedUpdate) {
    dwtest::Journal journal;
    Engine engine;
    auto& p = eng::SceneObject::Create("o").AddComponent<dwtest::Probe>(journal, "p");
    std::vector<bool> flags;
    p.onFixedUpdate = [&] { flags.push_back(engine.GetTime().inFixedTimeStep); };
    p.onUpdate = [&] { flags.push_back(engine.GetTime().inFixedTimeStep); };
    engine.Frame(0.02);
    engine.Frame(0.04);
    EXPECT_NEAR(engine.GetTime().fixedTime, 0.06, 1e-12);
    // The first frame brings the probe only its Update; the second brings two fixed steps, then
    // Update, where the flag is down again.
    EXPECT_EQ(flags, (std::vector<bool>{false, true, true, false}));
}

}  // namespace
