// Cancelling routines: they never resume afterwards and their frames are freed.
#include <gtest/gtest.h>

#include "engine/async/async.h"
#include "engine/engine.h"
#include "engine/rx/composite_disposable.h"
#include "engine/rx/subject.h"
#include "engine/scene_object.h"
#include "engine/support/lifetime_counter.h"

namespace {

using dwtest::LifetimeCounter;
using eng::Engine;
using eng::async::Task;
namespace async = eng::async;
namespace rx = eng::rx;

// Keeps a counted local alive in its frame and counts its resumptions.
Task<> Ticking(LifetimeCounter counter, int* resumes) {
    LifetimeCounter local = counter;
    for (;;) {
        co_await async::NextFrame();
        ++*resumes;
    }
}

TEST(Cancellation, ARoutineCancelledThroughItsBagNeverResumesAndItsFrameIsFreed) {
    Engine engine;
    LifetimeCounter counter;
    int resumes = 0;
    rx::CompositeDisposable bag;
    bag.Add(async::StartRoutine(Ticking(counter, &resumes)));
    engine.Frame(0.016);
    // Starting runs up to the first NextFrame without counting, so one frame gives one resumption.
    EXPECT_EQ(resumes, 1);
    EXPECT_GT(counter.Alive(), 1);
    bag.Clear();
    // Checked before another frame runs: Clear frees the routine's frame immediately, leaving the
    // test's own counter.
    EXPECT_EQ(counter.Alive(), 1);
    engine.Frame(0.016);
    EXPECT_EQ(resumes, 1);
}

// Starts a routine when enabled and clears its bag when disabled, like every manager.
class Manager : public eng::Behaviour {
public:
    Manager(LifetimeCounter counter, int* resumes) : _counter(counter), _resumes(resumes) {}

protected:
    void OnEnable() override { _bag.Add(async::StartRoutine(Ticking(_counter, _resumes))); }
    void OnDisable() override { _bag.Clear(); }

private:
    // A counted copy of its own, which lives as long as the manager and not as long as the
    // routine.
    LifetimeCounter _counter;
    int* _resumes;
    rx::CompositeDisposable _bag;
};

TEST(Cancellation, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    enum class End { Disable, Deactivate, Destroy };
    // Each way of ending gets a new engine, so nothing carries over from the round before.
    for (End end : {End::Disable, End::Deactivate, End::Destroy}) {
        Engine engine;
        LifetimeCounter counter;
        int resumes = 0;
        auto& object = eng::SceneObject::Create("manager");
        auto& manager = object.AddComponent<Manager>(counter, &resumes);
        engine.Frame(0.016);
        if (end == End::Disable) manager.SetEnabled(false);
        if (end == End::Deactivate) object.SetActive(false);
        if (end == End::Destroy) engine.Destroy(object);
        engine.Frame(0.016);  // a destroyed owner is disabled at this frame's end
        // The baseline is read after that frame and not before it, because a routine whose owner
        // is being destroyed may still tick once in it.
        const int resumesAtEnd = resumes;
        engine.Frame(0.016);
        EXPECT_EQ(resumes, resumesAtEnd) << "end " << static_cast<int>(end);
        // Left: the test's counter, plus the manager's copy while the manager itself exists.
        const int expectedAlive = end == End::Destroy ? 1 : 2;
        EXPECT_EQ(counter.Alive(), expectedAlive) << "end " << static_cast<int>(end);
    }
}

// `self` is filled in when StartRoutine returns, which is after the first step has run. The
// routine must therefore pass one await before it uses the handle.
Task<> CancelsItself(LifetimeCounter counter, rx::Disposable* self, int* afterCancel, int* resumes) {
    LifetimeCounter local = counter;
    co_await async::NextFrame();
    ++*resumes;
    self->Dispose();
    ++*afterCancel;  // the current step runs to its next await
    // The cancelled routine stops here for good, so `resumes` stays at 1 while `afterCancel` still
    // reaches 1.
    co_await async::NextFrame();
    ++*resumes;
}

TEST(Cancellation, ARoutineCanCancelItselfSafely) {
    Engine engine;
    LifetimeCounter counter;
    rx::Disposable self;
    int afterCancel = 0, resumes = 0;
    self = async::StartRoutine(CancelsItself(counter, &self, &afterCancel, &resumes));
    engine.Frame(0.016);
    engine.Frame(0.016);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(afterCancel, 1);
    // The frame could not be freed while its own code was running, but it is gone by now.
    EXPECT_EQ(counter.Alive(), 1);
}

Task<> AwaitsSubject(rx::Subject<int>* s, LifetimeCounter counter, int* got) {
    LifetimeCounter local = counter;
    *got = co_await s->AsObservable();
}

TEST(Cancellation, CancellingWhileWaitingOnAStreamUnsubscribes) {
    Engine engine;
    rx::Subject<int> s;
    LifetimeCounter counter;
    int got = 0;
    auto routine = async::StartRoutine(AwaitsSubject(&s, counter, &got));
    // The routine subscribed during StartRoutine, so there is something to cancel before any
    // frame.
    EXPECT_EQ(s.ObserverCount(), 1u);
    routine.Dispose();
    EXPECT_EQ(s.ObserverCount(), 0u);
    EXPECT_EQ(counter.Alive(), 1);
    // With the subscription gone, this value reaches nobody and `got` keeps its 0.
    s.OnNext(5);
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(routine.Cancelled());
}

// Holds a counted local across a long wait, so a leaked inner frame would show in the count.
Task<> Inner(LifetimeCounter counter) {
    LifetimeCounter local = counter;
    co_await async::Delay(100);
}
Task<> Outer(LifetimeCounter counter, int* finished) {
    // Outer waits in its own frame while Inner waits in another; each holds counters, and
    // cancelling has to free both.
    co_await Inner(counter);
    ++*finished;
}

TEST(Cancellation, CancellingDuringANestedWaitFreesEveryFrameOfTheRoutine) {
    Engine engine;
    LifetimeCounter counter;
    int finished = 0;
    auto routine = async::StartRoutine(Outer(counter, &finished));
    EXPECT_GT(counter.Alive(), 1);
    routine.Dispose();
    EXPECT_EQ(counter.Alive(), 1);
    // The delay was queued in the engine's loop and is removed on cancelling, not when its time
    // runs out.
    EXPECT_EQ(engine.Loop().PendingCount(), 0u);
    for (int i = 0; i < 3; ++i) engine.Frame(100);
    EXPECT_EQ(finished, 0);
}

TEST(Cancellation, ARoutineWhoseHandleIsDroppedKeepsRunningUntilItEnds) {
    Engine engine;
    LifetimeCounter counter;
    int resumes = 0;
    // The returned handle is thrown away on purpose: dropping it does not cancel, unlike Dispose.
    async::StartRoutine(Ticking(counter, &resumes));
    engine.Frame(0.016);
    engine.Frame(0.016);
    EXPECT_EQ(resumes, 2);
}

TEST(Cancellation, ShuttingTheEngineDownFreesTheFramesOfWaitingRoutines) {
    // Declared outside the block so that it outlives the engine and can still be read once the
    // shutdown is over.
    LifetimeCounter counter;
    {
        Engine engine;
        int resumes = 0;
        async::StartRoutine(Ticking(counter, &resumes));
        EXPECT_GT(counter.Alive(), 1);
    }
    EXPECT_EQ(counter.Alive(), 1);
}

TEST(Cancellation, DisposingAFinishedOrCancelledRoutineAgainDoesNothing) {
    Engine engine;
    LifetimeCounter counter;
    int resumes = 0;
    auto routine = async::StartRoutine(Ticking(counter, &resumes));
    // A second handle to the same routine, so the repeated Dispose calls come through both.
    rx::Disposable handle = routine;
    routine.Dispose();
    handle.Dispose();
    routine.Dispose();
    EXPECT_TRUE(routine.Cancelled());
    EXPECT_FALSE(routine.Running());
    // Cancelled and done are separate outcomes: a cancelled routine no longer runs, yet does not
    // count as done.
    EXPECT_FALSE(routine.Done());
}

}  // namespace
