// The process-wide routine runner: where it lives, what it runs, and when its routines end.
#include "utils/routine_manager.h"

#include <gtest/gtest.h>

#include "engine/async/awaiters.h"
#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/scene_object.h"
#include "engine/support/lifetime_counter.h"

namespace {

using Nimbrel::Utils::IRoutineManager;
using Nimbrel::Utils::RoutineManager;

// Counts frames into `ticks` forever; the counter lives in its frame, so it shows whether
// the frame still exists.
eng::async::Task<> Ticker(int& ticks, dwtest::LifetimeCounter /*aliveWithTheFrame*/) {
    for (;;) {
        co_await eng::async::NextFrame();
        ++ticks;
    }
}

// Call this only while the manager exists: the result of the cast is dereferenced unchecked, so
// before Init, or once the manager is gone, there is nothing to refer to.
RoutineManager& Manager() { return *dynamic_cast<RoutineManager*>(RoutineManager::Instance()); }

TEST(RoutineManagerTest, InitMakesOnePersistentRoutineManagerObjectAndInstance) {
    eng::Engine engine;
    EXPECT_EQ(RoutineManager::Instance(), nullptr);
    RoutineManager::Init();
    IRoutineManager* instance = RoutineManager::Instance();
    ASSERT_NE(instance, nullptr);
    auto& component = Manager();
    EXPECT_EQ(component.GameObject().Name(), "RoutineManager");
    EXPECT_EQ(&component.GameObject().GetScene(), &engine.PersistentScene());

    RoutineManager::Init();
    EXPECT_EQ(RoutineManager::Instance(), instance);
    // A second Init must keep the pointer and also leave no spare object behind, hence the count
    // of roots.
    EXPECT_EQ(engine.PersistentScene().Roots().size(), 1u);
}

TEST(RoutineManagerTest, RunStartsARoutineAtOnceAndStopEndsItAndFreesIt) {
    eng::Engine engine;
    RoutineManager::Init();
    int ticks = 0;
    dwtest::LifetimeCounter alive;
    auto handle = RoutineManager::Instance()->Run(Ticker(ticks, alive));
    EXPECT_TRUE(handle.Running());
    // The tick comes after the await, so starting the routine counts nothing and each frame adds
    // one: two frames give 2.
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ticks, 2);

    RoutineManager::Instance()->Stop(handle);
    EXPECT_TRUE(handle.Cancelled());
    // Read before another frame runs: Stop itself has freed the frame, and the 1 left is the
    // test's own counter.
    EXPECT_EQ(alive.Alive(), 1);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(Manager().RunningCount(), 0u);
}

TEST(RoutineManagerTest, RoutinesEndWhenTheManagerIsDestroyedAndTheInstanceGoesWithIt) {
    eng::Engine engine;
    RoutineManager::Init();
    int ticks = 0;
    dwtest::LifetimeCounter alive;
    auto first = RoutineManager::Instance()->Run(Ticker(ticks, alive));
    auto second = RoutineManager::Instance()->Run(Ticker(ticks, alive));
    ASSERT_EQ(alive.Alive(), 3);
    // Taken before Destroy, since the object lasts until the end of the frame and Run can still be
    // called on it; in that gap it must refuse new routines.
    auto& manager = Manager();
    engine.Destroy(manager.GameObject());
    EXPECT_THROW(manager.Run(Ticker(ticks, alive)), eng::InvalidOperationException);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(RoutineManager::Instance(), nullptr);
    EXPECT_TRUE(first.Cancelled());
    EXPECT_TRUE(second.Cancelled());
    // Only the local counter is left, so the refused routine's frame has gone as well as the two
    // accepted ones.
    EXPECT_EQ(alive.Alive(), 1);
}

TEST(RoutineManagerTest, TheEngineShuttingDownEndsItsRoutinesAndClearsTheInstance) {
    // Declared outside the engine's block so that it can still be read once the engine is gone.
    dwtest::LifetimeCounter alive;
    int ticks = 0;
    {
        eng::Engine engine;
        RoutineManager::Init();
        RoutineManager::Instance()->Run(Ticker(ticks, alive));
        EXPECT_EQ(alive.Alive(), 2);
    }
    EXPECT_EQ(alive.Alive(), 1);
    EXPECT_EQ(RoutineManager::Instance(), nullptr);
}

}  // namespace
