// One frame's phases, in the order engine/engine.h writes them down.
#include <gtest/gtest.h>

#include "engine/async/async.h"
#include "engine/engine.h"
#include "engine/rx/composite_disposable.h"
#include "engine/scene_object.h"
#include "engine/support/probe.h"

namespace {

using dwtest::Journal;
using dwtest::Probe;
using eng::Engine;
using eng::SceneObject;
using eng::async::Task;
namespace async = eng::async;

// The journal comes as a pointer, which the coroutine keeps across its waits, so the journal has
// to outlive the routine.
Task<> OneWaitEach(Journal* journal) {
    co_await async::NextFrame();
    journal->push_back("routine.NextFrame");
    co_await async::EndOfFrame();
    journal->push_back("routine.EndOfFrame");
}

TEST(FrameOrder, PhasesRunInTheirWrittenOrder) {
    Journal journal;
    Engine engine;
    auto& doomed = SceneObject::Create("doomed");
    auto& p = doomed.AddComponent<Probe>(journal, "p");
    engine.Frame(0.02);  // p has started

    engine.SetInputHook([&] { journal.push_back("input"); });
    engine.SetPhysicsHook([&](double step) {
        // The frame is as long as one fixed step, 0.02, so exactly one physics step falls into it
        // and each physics entry appears once.
        EXPECT_DOUBLE_EQ(step, 0.02);
        journal.push_back("physics");
    });
    engine.SetRenderHook([&] { journal.push_back("render"); });
    // Declared after the journal and the engine, so the subscriptions end before the things they
    // use are destroyed.
    eng::rx::CompositeDisposable bag;
    bag.Add(engine.Loop().EveryFixedUpdate().Subscribe([&](const eng::rx::Unit&) { journal.push_back("fixed stream"); }));
    bag.Add(engine.Loop().EveryUpdate().Subscribe([&](const eng::rx::Unit&) { journal.push_back("frame stream"); }));
    // 0.01 is shorter than the 0.02 frame, so the timer falls due within it.
    bag.Add(engine.Loop().After(async::TimeKind::Game, 0.01, [&] { journal.push_back("timer"); }));
    bag.Add(engine.Loop().NextPhysicsStep([&] { journal.push_back("physics wait"); }));
    bag.Add(async::StartRoutine(OneWaitEach(&journal)));
    // Destroyed as late as LateUpdate, the object still waits for rendering and the end-of-frame
    // routines before it is torn down.
    p.onLateUpdate = [&] { engine.Destroy(doomed); };
    journal.clear();

    engine.Frame(0.02);
    const Journal expected = {
        "input",
        "p.FixedUpdate",      "physics",      "physics wait",  "fixed stream",
        "p.Update",
        "routine.NextFrame",  "timer",        "frame stream",
        "p.LateUpdate",
        "render",
        "routine.EndOfFrame",
        "p.OnDisable",        "p.OnDestroy",
    };
    EXPECT_EQ(journal, expected);
}

TEST(FrameOrder, AHitchRunsAtMostTheStepsOfMaximumDeltaTime) {
    Engine engine;
    int steps = 0;
    engine.SetPhysicsHook([&](double) { ++steps; });
    engine.Frame(10.0);
    const auto& t = engine.GetTime();
    EXPECT_DOUBLE_EQ(t.deltaTime, t.maximumDeltaTime);
    // The two bounds leave room for rounding when steps are added up. With a maximum of 0.1 and a
    // step of 0.02, for instance, 4 or 5 steps would pass, where the full ten seconds would need
    // 500.
    EXPECT_LE(steps, static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime)));
    EXPECT_GE(steps, static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime) - 1);
}

}  // namespace
