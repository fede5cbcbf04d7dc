// Streams driven by the main loop: timers, intervals and the per-frame and per-step ticks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/rx/observables.h"
#include "engine/support/lifetime_counter.h"
#include "engine/support/log_capture.h"

namespace {

using eng::Engine;
using eng::async::TimeKind;
using eng::rx::Unit;
namespace Observables = eng::rx::Observables;

TEST(TimeStreams, TimerFiresOnceAfterItsSpanOfGameTimeThenCompletes) {
    Engine engine;
    int fired = 0, completed = 0;
    auto d = Observables::Timer(0.1, engine.Loop().Scheduler(TimeKind::Game))
                 .Subscribe([&](const Unit&) { ++fired; }, [&] { ++completed; });
    // Two frames of 0.05 add up to the span of 0.1, so the timer fires on the second. The later
    // frame of 0.5 shows that it does not repeat.
    engine.Frame(0.05);
    EXPECT_EQ(fired, 0);
    engine.Frame(0.05);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(completed, 1);
    engine.Frame(0.5);
    EXPECT_EQ(fired, 1);
}

TEST(TimeStreams, AGameTimerStopsWithTheTimeScaleAndAnUnscaledOneDoesNot) {
    Engine engine;
    engine.GetTime().timeScale = 0;
    int game = 0, unscaled = 0;
    // No scheduler is given, and the result shows that the default follows timeScale: five frames
    // of 0.1 add nothing at scale 0, then one frame at scale 1 is enough.
    auto g = Observables::Timer(0.1).Subscribe([&](const Unit&) { ++game; });
    auto u = Observables::Timer(0.1, eng::rx::MainThreadIgnoreTimeScaleScheduler()).Subscribe([&](const Unit&) {
        ++unscaled;
    });
    for (int i = 0; i < 5; ++i) engine.Frame(0.1);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(unscaled, 1);
    engine.GetTime().timeScale = 1;
    engine.Frame(0.1);
    EXPECT_EQ(game, 1);
}

TEST(TimeStreams, IntervalCountsTicksUntilDisposedAndThenFreesWhatItCaptured) {
    Engine engine;
    dwtest::LifetimeCounter counter;
    std::vector<long> ticks;
    // counter is captured by copy, so Alive() shows how long the stream holds on to the callback.
    auto d = Observables::Interval(0.1).Subscribe([&ticks, counter](const long& t) { ticks.push_back(t); });
    for (int i = 0; i < 3; ++i) engine.Frame(0.1);
    EXPECT_EQ(ticks, (std::vector<long>{0, 1, 2}));
    // How many copies the stream keeps is left open; there must be at least one besides the local
    // counter.
    EXPECT_GT(counter.Alive(), 1);
    d.Dispose();
    // Dispose has to release the callback at once, before another frame runs.
    EXPECT_EQ(counter.Alive(), 1);
    engine.Frame(0.1);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_EQ(engine.Loop().PendingCount(), 0u);
}

TEST(TimeStreams, AnIntervalWhoseHandleIsDroppedKeepsTicking) {
    Engine engine;
    int ticks = 0;
    { auto dropped = Observables::Interval(0.1).Subscribe([&](const long&) { ++ticks; }); }
    // The handle has already been destroyed here. Dropping it does not unsubscribe, so stopping an
    // interval takes an explicit Dispose.
    for (int i = 0; i < 3; ++i) engine.Frame(0.1);
    EXPECT_EQ(ticks, 3);
}

TEST(TimeStreams, AnIntervalDisposedFromItsOwnTickStops) {
    Engine engine;
    int ticks = 0;
    // Declared ahead of the subscription because the callback disposes through it; the assignment
    // is complete before the first frame runs.
    eng::rx::Disposable d;
    d = Observables::Interval(0.1).Subscribe([&](const long&) {
        ++ticks;
        d.Dispose();
    });
    for (int i = 0; i < 3; ++i) engine.Frame(0.1);
    EXPECT_EQ(ticks, 1);
}

TEST(TimeStreams, EveryUpdateTicksOncePerFrameAndEveryFixedUpdateOncePerPhysicsStep) {
    Engine engine;
    int frames = 0, steps = 0;
    auto u = engine.Loop().EveryUpdate().Subscribe([&](const Unit&) { ++frames; });
    auto f = engine.Loop().EveryFixedUpdate().Subscribe([&](const Unit&) { ++steps; });
    // Time carries over between frames: 0.02 gives one step, 0.01 gives none and is kept, and the
    // last frame gives three, so 1 + 0 + 3 = 4.
    engine.Frame(0.02);
    engine.Frame(0.01);
    engine.Frame(0.05);  // 0.01 left over + 0.05 = three steps
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(steps, 4);
}

TEST(TimeStreams, APerFrameSubscriberThatThrowsIsLoggedAndTheOthersStillTick) {
    Engine engine;
    dwtest::LogCapture log;
    int others = 0;
    // The throwing subscriber is attached first, so good ticks only if the exception is contained
    // for each subscriber separately.
    auto bad = engine.Loop().EveryUpdate().Subscribe([](const Unit&) { throw std::runtime_error("tick failed"); });
    auto good = engine.Loop().EveryUpdate().Subscribe([&](const Unit&) { ++others; });
    engine.Frame(0.016);
    engine.Frame(0.016);
    EXPECT_EQ(others, 2);
    auto errors = log.OfType(eng::LogType::Exception);
    // Two frames give two entries: a subscriber that throws stays attached and is called again.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].condition.find("tick failed"), std::string::npos);
}

TEST(TimeStreams, SubscribingToTheFrameStreamAfterTheEngineIsGoneCompletesAtOnce) {
    // Outlives the engine, so the subscription below is made on a stream whose source has gone.
    eng::rx::Observable<Unit> everyUpdate;
    {
        Engine engine;
        everyUpdate = engine.Loop().EveryUpdate();
    }
    int completed = 0;
    everyUpdate.Subscribe([](const Unit&) {}, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
}

}  // namespace
