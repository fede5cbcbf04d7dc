// What a routine can wait for, and when the main loop resumes it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/async/async.h"
#include "engine/rx/composite_disposable.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "engine/support/probe.h"

namespace {

using eng::Engine;
using eng::async::Task;
namespace async = eng::async;

// Records the frame count each time the routine gets going again.
Task<> EveryFrame(Engine* engine, std::vector<std::int64_t>* frames, int count) {
    // The routine keeps raw pointers across its waits, so the engine and the vector must live
    // until it has finished or been cancelled.
    for (int i = 0; i < count; ++i) {
        co_await async::NextFrame();
        frames->push_back(engine->GetTime().frameCount);
    }
}

TEST(RoutineWaits, NextFrameResumesOncePerFrame) {
    Engine engine;
    std::vector<std::int64_t> frames;
    auto routine = async::StartRoutine(EveryFrame(&engine, &frames, 3));
    // The routine starts before the first frame, so its first wait ends in frame 1. Frames 4 and 5
    // show that a finished routine is not resumed again.
    for (int i = 0; i < 5; ++i) engine.Frame(0.016);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(routine.Done());
}

// A behaviour that starts a routine from Update, the usual case.
class StartsInUpdate : public eng::Behaviour {
public:
    std::vector<std::int64_t> frames;
    // Holds the routine's handle. Being declared after frames, it is destroyed first, while the
    // vector the routine writes to still exists.
    eng::rx::CompositeDisposable bag;

protected:
    void Update() override {
        // Update runs once a frame; without this guard the second frame would start another
        // routine.
        if (_started) return;
        _started = true;
        bag.Add(async::StartRoutine(EveryFrame(&Engine::Current(), &frames, 1)));
    }

private:
    bool _started = false;
};

TEST(RoutineWaits, NextFrameAwaitedDuringUpdateResumesInTheFollowingFrameNotTheSameOne) {
    Engine engine;
    auto& b = eng::SceneObject::Create("starter").AddComponent<StartsInUpdate>();
    // Update starts the routine in frame 1, and that frame's resume phase must pass it over. It
    // goes on in frame 2, the number it records.
    engine.Frame(0.016);
    EXPECT_TRUE(b.frames.empty());
    engine.Frame(0.016);
    EXPECT_EQ(b.frames, (std::vector<std::int64_t>{2}));
}

// The end is noted in unscaled time even for a game-time wait, so the test can compare the waits
// in real seconds.
Task<> WaitGame(double seconds, double* doneAt, Engine* engine) {
    co_await async::Delay(seconds);
    *doneAt = engine->GetTime().unscaledTime;
}
Task<> WaitUnscaled(double seconds, double* doneAt, Engine* engine) {
    co_await async::DelayUnscaled(seconds);
    *doneAt = engine->GetTime().unscaledTime;
}
Task<> WaitChrono(double* doneAt, Engine* engine) {
    using namespace std::chrono_literals;
    // A chrono duration is awaited directly, with no Delay around it.
    co_await 300ms;
    *doneAt = engine->GetTime().unscaledTime;
}

TEST(RoutineWaits, GameTimeWaitsScaleWithTheTimeScaleAndUnscaledOnesDoNot) {
    struct Case {
        double timeScale;
        double gameDoneAt;  // real seconds; -1: still waiting after 2 s
    };
    // At scale 0.5 a frame of 0.1 real seconds adds 0.05 game seconds, so 0.3 is reached after six
    // frames, at 0.6 real. At scale 0 game time stands still and the wait does not end.
    for (const Case& c : {Case{1.0, 0.3}, Case{0.5, 0.6}, Case{0.0, -1}}) {
        Engine engine;
        engine.GetTime().timeScale = c.timeScale;
        // -1 means not finished, which is why the table uses it for the wait that goes on.
        double game = -1, unscaled = -1, chrono = -1;
        auto a = async::StartRoutine(WaitGame(0.3, &game, &engine));
        auto b = async::StartRoutine(WaitUnscaled(0.3, &unscaled, &engine));
        auto d = async::StartRoutine(WaitChrono(&chrono, &engine));
        for (int i = 0; i < 20; ++i) engine.Frame(0.1);
        EXPECT_NEAR(game, c.gameDoneAt, 1e-9) << "time scale " << c.timeScale;
        EXPECT_NEAR(chrono, c.gameDoneAt, 1e-9) << "a std::chrono span is game time; scale " << c.timeScale;
        EXPECT_NEAR(unscaled, 0.3, 1e-9) << "time scale " << c.timeScale;
    }
}

Task<> Marks(std::vector<std::string>* log) {
    log->push_back("before");
    // Unlike a zero delay posted to MainLoop::After, which runs in a frame phase, awaiting
    // Delay(0) does not suspend at all.
    co_await async::Delay(0);
    // WaitUntil tests its condition right at the await, so one that already holds costs no frame.
    co_await async::WaitUntil([] { return true; });
    co_await eng::async::CompletedTask();
    log->push_back("after");
}

TEST(RoutineWaits, AwaitingSomethingAlreadyAvailableContinuesWithoutSuspending) {
    Engine engine;
    std::vector<std::string> log;
    auto r = async::StartRoutine(Marks(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));  // all inside StartRoutine
    EXPECT_TRUE(r.Done());
}

Task<> UntilFlag(const bool* flag, std::int64_t* resumedAt, Engine* engine) {
    // The lambda copies the pointer, not the flag, so a check sees the value of that moment.
    co_await async::WaitUntil([flag] { return *flag; });
    *resumedAt = engine->GetTime().frameCount;
}

TEST(RoutineWaits, WaitUntilResumesInTheFirstFrameItsConditionHolds) {
    Engine engine;
    bool flag = false;
    std::int64_t resumedAt = 0;
    auto r = async::StartRoutine(UntilFlag(&flag, &resumedAt, &engine));
    engine.Frame(0.016);
    engine.Frame(0.016);
    // Set between frames 2 and 3, so the check in frame 3 is the first to find it true.
    flag = true;
    engine.Frame(0.016);
    EXPECT_EQ(resumedAt, 3);
}

Task<> ConditionThrows(std::string* caught) {
    try {
        // The exception comes out of the co_await expression, so an ordinary try block in the
        // routine can handle it.
        co_await async::WaitUntil([]() -> bool { throw std::runtime_error("sensor gone"); });
    } catch (const std::runtime_error& e) {
        *caught = e.what();
    }
}

TEST(RoutineWaits, AConditionThatThrowsRaisesInsideTheWaitingRoutine) {
    Engine engine;
    std::string caught;
    auto r = async::StartRoutine(ConditionThrows(&caught));
    EXPECT_EQ(caught, "sensor gone");  // it threw at the first check, before any frame
    EXPECT_TRUE(r.Done());
}

Task<> Phases(dwtest::Journal* journal) {
    // When this resumes at the end of frame 2, that frame's physics step is over, so the next wait
    // lasts into frame 3.
    co_await async::EndOfFrame();
    journal->push_back("routine.EndOfFrame");
    co_await async::NextPhysicsStep();
    journal->push_back("routine.PhysicsStep");
}

TEST(RoutineWaits, EndOfFrameResumesAfterRenderAndPhysicsStepAfterFixedUpdate) {
    // Declared before the engine and so destroyed after it: the probe and the render hook write
    // here through references.
    dwtest::Journal journal;
    Engine engine;
    auto& object = eng::SceneObject::Create("o");
    object.AddComponent<dwtest::Probe>(journal, "p");
    engine.SetRenderHook([&] { journal.push_back("render"); });
    // Runs one frame and throws its entries away, so that the expected list begins with frame 2.
    engine.Frame(0.02);
    journal.clear();

    auto r = async::StartRoutine(Phases(&journal));
    engine.Frame(0.02);
    engine.Frame(0.02);
    const dwtest::Journal expected = {
        // frame 2
        "p.FixedUpdate", "p.Update", "p.LateUpdate", "render", "routine.EndOfFrame",
        // frame 3
        "p.FixedUpdate", "routine.PhysicsStep", "p.Update", "p.LateUpdate", "render",
    };
    EXPECT_EQ(journal, expected);
}

}  // namespace
