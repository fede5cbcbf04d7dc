/*
 * Steps the frame scheduler by hand: a test posts callbacks for a phase, a due time or a
 * condition, then calls the phase methods and checks which callbacks ran. BeginFrame sets the two
 * clocks. Timers, next-frame entries and conditions run in the frame phase, while physics-step and
 * end-of-frame entries wait for the phase method of their own. Posting returns a handle that
 * cancels the entry when disposed; the tests that drop it show that the entry stays posted.
 */
#include "engine/async/main_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/exceptions.h"
#include "engine/support/lifetime_counter.h"
#include "engine/support/log_capture.h"

namespace {

using eng::async::MainLoop;
using eng::async::TimeKind;

// Drives a bare loop through one frame the way the engine does.
void RunFrame(MainLoop& loop, double time) {
    // Game and unscaled time get the same value here, so a test that has to tell them apart calls
    // BeginFrame itself.
    loop.BeginFrame(time, time);
    loop.RunPhysicsStep();
    loop.RunFramePhase();
    loop.RunEndOfFrame();
}

TEST(MainLoop, NextFramePostedBeforeTheRoutinePhaseWaitsForTheFollowingFrame) {
    MainLoop loop;
    loop.BeginFrame(0, 0);
    int runs = 0;
    auto d = loop.NextFrame([&] { ++runs; });  // posted during this frame's update phase
    // The phase comes after the post but must skip the entry. Otherwise a wait for the next frame
    // begun during an update would end in the same frame.
    loop.RunFramePhase();
    EXPECT_EQ(runs, 0);
    RunFrame(loop, 0.1);
    EXPECT_EQ(runs, 1);
}

TEST(MainLoop, EntriesPostedWhileTheirPhaseRunsWaitForItsNextOccurrence) {
    MainLoop loop;
    std::vector<std::string> log;
    auto d1 = loop.EndOfFrame([&] {
        log.push_back("end 1");
        // Added while the loop is working through this same phase. If it were picked up at once, a
        // callback that posts itself again would keep the phase from ending.
        loop.EndOfFrame([&] { log.push_back("end 2"); });
    });
    auto d2 = loop.NextPhysicsStep([&] {
        log.push_back("step 1");
        loop.NextPhysicsStep([&] { log.push_back("step 2"); });
    });
    loop.BeginFrame(0, 0);
    loop.RunPhysicsStep();
    loop.RunEndOfFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"step 1", "end 1"}));
    // There is no BeginFrame in between: for these two phases the next occurrence is the next
    // call, even within one frame.
    loop.RunPhysicsStep();
    loop.RunEndOfFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"step 1", "end 1", "step 2", "end 2"}));
}

TEST(MainLoop, TimersRunInDueOrderAndOnesPostedByATimerWaitForTheNextFrame) {
    MainLoop loop;
    std::vector<std::string> log;
    // The later timer is posted first so that posting order and due order differ. At 0.5 both are
    // overdue, and one frame runs them both, 0.1 before 0.3.
    auto late = loop.After(TimeKind::Game, 0.3, [&] { log.push_back("0.3"); });
    auto early = loop.After(TimeKind::Game, 0.1, [&] {
        log.push_back("0.1");
        // With no delay this is already due when posted, yet it is held back: the log has two
        // entries after the first frame and gets its third at 0.6.
        loop.After(TimeKind::Game, 0, [&] { log.push_back("posted at 0.1"); });
    });
    RunFrame(loop, 0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"0.1", "0.3"}));
    RunFrame(loop, 0.6);
    EXPECT_EQ(log.back(), "posted at 0.1");
}

// A level's spawn points all wait the same span from the same frame; the order they were
// set in is the enemies' fighting order.
TEST(MainLoop, TimersDueAtTheSameTimeRunInTheOrderTheyWereSet) {
    MainLoop loop;
    std::vector<std::string> log;
    loop.BeginFrame(1.0, 1.0);
    std::vector<eng::rx::Disposable> timers;
    for (const char* name : {"player", "enemy A", "enemy B", "boss"}) {
        // All four are due at 1.0 + 0.1 = 1.1, so due time alone cannot order them. The name is
        // captured by value because the loop variable is gone when the timer runs.
        timers.push_back(loop.After(TimeKind::Game, 0.1, [&log, name] { log.push_back(name); }));
    }
    loop.RunFramePhase();
    RunFrame(loop, 1.2);
    EXPECT_EQ(log, (std::vector<std::string>{"player", "enemy A", "enemy B", "boss"}));
}

TEST(MainLoop, TheGameAndUnscaledClocksAreSeparate) {
    MainLoop loop;
    int game = 0, unscaled = 0;
    auto g = loop.After(TimeKind::Game, 1, [&] { ++game; });
    auto u = loop.After(TimeKind::Unscaled, 1, [&] { ++unscaled; });
    // Game time 0.5 is short of the one-second wait and unscaled time 2.0 is past it, so a timer
    // reading the wrong clock would show in either counter.
    loop.BeginFrame(0.5, 2.0);
    loop.RunFramePhase();
    EXPECT_EQ(game, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_DOUBLE_EQ(loop.Now(TimeKind::Game), 0.5);
    EXPECT_DOUBLE_EQ(loop.Now(TimeKind::Unscaled), 2.0);
}

TEST(MainLoop, ConditionsAreCheckedOncePerFrameFromTheNextFrameOn) {
    MainLoop loop;
    int checks = 0, runs = 0;
    bool open = false;
    loop.BeginFrame(0, 0);
    auto d = loop.When(
        [&] {
            ++checks;
            return open;
        },
        [&] { ++runs; });
    // The condition was posted in this frame, so this phase does not evaluate it.
    loop.RunFramePhase();
    EXPECT_EQ(checks, 0);
    RunFrame(loop, 0.1);
    RunFrame(loop, 0.2);
    EXPECT_EQ(checks, 2);
    open = true;
    RunFrame(loop, 0.3);
    // The check at 0.3 succeeded and removed the entry, so this fourth frame adds neither a check
    // nor a run: false, false, true makes three.
    RunFrame(loop, 0.4);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(runs, 1);
}

TEST(MainLoop, AThrowingEntryIsLoggedAndTheOthersStillRun) {
    MainLoop loop;
    dwtest::LogCapture log;
    int others = 0;
    // The throwing timer is posted ahead of the rest, so an exception that escaped the phase would
    // keep the others from running.
    auto a = loop.After(TimeKind::Game, 0, [] { throw std::runtime_error("timer broke"); });
    auto b = loop.After(TimeKind::Game, 0, [&] { ++others; });
    auto c = loop.When([]() -> bool { throw std::logic_error("condition broke"); }, [&] { ++others; });
    auto e = loop.When([] { return true; }, [&] { ++others; });
    RunFrame(loop, 0.1);
    // The two are b and e. The action of c would count as well, so 2 also shows that a condition
    // that throws does not release its action.
    EXPECT_EQ(others, 2);
    auto errors = log.OfType(eng::LogType::Exception);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].condition.find("timer broke"), std::string::npos);
    EXPECT_NE(errors[1].condition.find("condition broke"), std::string::npos);
    EXPECT_EQ(loop.PendingCount(), 0u);  // the broken condition was dropped, not retried forever
}

TEST(MainLoop, CancellingAnEntryFreesWhatItCapturedAtOnce) {
    MainLoop loop;
    dwtest::LifetimeCounter counter;
    int runs = 0;
    // One entry of each kind, holding a copy of the counter. For When it is the condition that
    // holds it, so cancelling has to free the condition as well as the action.
    std::vector<eng::rx::Disposable> handles = {
        loop.NextFrame([counter, &runs] { ++runs; }),
        loop.EndOfFrame([counter, &runs] { ++runs; }),
        loop.NextPhysicsStep([counter, &runs] { ++runs; }),
        loop.After(TimeKind::Game, 100, [counter, &runs] { ++runs; }),
        loop.When([counter] { return true; }, [&runs] { ++runs; }),
    };
    EXPECT_EQ(loop.PendingCount(), 5u);
    for (auto& h : handles) h.Dispose();
    EXPECT_EQ(counter.Alive(), 1);
    EXPECT_EQ(loop.PendingCount(), 0u);
    // Time 200 is past the 100-second timer, so an entry that survived its cancelling would run
    // here.
    RunFrame(loop, 200);
    EXPECT_EQ(runs, 0);
}

TEST(MainLoop, TheNewestLiveLoopIsCurrentWhateverOrderLoopsAreDestroyedIn) {
    // Holds as long as no other loop is alive in the process, so a loop kept by another test would
    // break it.
    EXPECT_EQ(MainLoop::TryCurrent(), nullptr);
    EXPECT_THROW(MainLoop::Current(), eng::InvalidOperationException);
    auto first = std::make_unique<MainLoop>();
    auto second = std::make_unique<MainLoop>();
    EXPECT_EQ(MainLoop::TryCurrent(), second.get());
    // Destroying the older loop must leave the newer one current.
    first.reset();
    EXPECT_EQ(MainLoop::TryCurrent(), second.get());
    second.reset();
    EXPECT_EQ(MainLoop::TryCurrent(), nullptr);
}

TEST(MainLoop, DestroyingTheLoopFreesWhatWaitingEntriesHold) {
    dwtest::LifetimeCounter counter;
    // Declared outside the block so that it is still there after the loop is destroyed.
    eng::rx::Disposable handle;
    {
        MainLoop loop;
        handle = loop.After(TimeKind::Unscaled, 5, [counter] {});
        loop.NextFrame([counter] {});
        // Three are the local counter, the timer's copy and the copy in the next-frame entry,
        // which the loop keeps although its handle was dropped.
        EXPECT_EQ(counter.Alive(), 3);
    }
    EXPECT_EQ(counter.Alive(), 1);
    handle.Dispose();  // a handle outliving its loop is harmless
    EXPECT_EQ(counter.Alive(), 1);
}

}  // namespace
