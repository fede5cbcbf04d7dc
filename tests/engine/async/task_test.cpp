// Tasks awaiting tasks: values, exceptions and the top-level error report.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/async/async.h"
#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/support/log_capture.h"

namespace {

using eng::Engine;
using eng::async::Task;
namespace async = eng::async;

// With waitAFrame false the task finishes without suspending; with true it gives its value after a
// frame. The callers must work the same either way.
Task<int> LoadLevelNumber(bool waitAFrame) {
    if (waitAFrame) co_await async::NextFrame();
    co_return 12;
}

Task<std::string> Describe(bool waitAFrame) {
    int n = co_await LoadLevelNumber(waitAFrame);
    co_return "level " + std::to_string(n);
}

Task<> Top(bool waitAFrame, std::string* out) { *out = co_await Describe(waitAFrame); }

TEST(Task, NestedReturnValuesReachTheAwaitingTaskWithOrWithoutSuspending) {
    // With false the whole chain finishes inside StartRoutine. With true the innermost task
    // suspends, and one frame has to carry 12 through Describe into out.
    for (bool waitAFrame : {false, true}) {
        Engine engine;
        std::string out;
        auto r = async::StartRoutine(Top(waitAFrame, &out));
        if (waitAFrame) {
            EXPECT_EQ(out, "");
            engine.Frame(0.016);
        }
        EXPECT_EQ(out, "level 12") << "waitAFrame " << waitAFrame;
        EXPECT_TRUE(r.Done());
    }
}

Task<int> Fails(bool waitAFrame) {
    if (waitAFrame) co_await async::NextFrame();
    throw std::runtime_error("save file unreadable");
    co_return 0;
}

Task<> CatchesChild(bool waitAFrame, std::string* caught) {
    try {
        // The child's exception is thrown again here in the parent, whether the child failed at
        // once or a frame later.
        co_await Fails(waitAFrame);
    } catch (const std::runtime_error& e) {
        *caught = e.what();
    }
}

TEST(Task, AnExceptionInANestedTaskReachesTheAwaitingTask) {
    for (bool waitAFrame : {false, true}) {
        Engine engine;
        std::string caught;
        auto r = async::StartRoutine(CatchesChild(waitAFrame, &caught));
        // Needed for the case that waits; in the other the routine has already finished and the
        // frame changes nothing.
        engine.Frame(0.016);
        EXPECT_EQ(caught, "save file unreadable") << "waitAFrame " << waitAFrame;
        EXPECT_TRUE(r.Done());
        // A caught exception does not count as a failure of the routine: it is done, but not
        // failed.
        EXPECT_FALSE(r.Failed());
    }
}

Task<> Uncaught(int* after) {
    // The exception leaves the coroutine here, so the counter below stays at 0.
    co_await Fails(true);
    ++*after;
}

TEST(Task, AnExceptionThatEndsATopLevelRoutineGoesToTheErrorLog) {
    Engine engine;
    dwtest::LogCapture log;
    int after = 0;
    // The name given here is what the test looks for in the stack trace of the logged error, so
    // that a report can be traced to where the routine began.
    auto r = async::StartRoutine(Uncaught(&after), "MData.OnEnable");
    engine.Frame(0.016);
    // A second frame shows that the failed routine is neither resumed nor reported again: the log
    // still has one exception.
    engine.Frame(0.016);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(r.Done());
    EXPECT_TRUE(r.Failed());
    auto errors = log.OfType(eng::LogType::Exception);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find("save file unreadable"), std::string::npos) << errors[0].condition;
    EXPECT_NE(errors[0].condition.find("runtime_error"), std::string::npos) << errors[0].condition;
    EXPECT_NE(errors[0].stackTrace.find("MData.OnEnable"), std::string::npos) << errors[0].stackTrace;
}

Task<int> One() { co_return 1; }

Task<> ManyCompletedChildren(int count, int* sum) {
    // The children finish without suspending. If the parent went on from inside a nested call for
    // each of them, a million calls would pile up on the stack.
    for (int i = 0; i < count; ++i) *sum += co_await One();
}

TEST(Task, AwaitingManyFinishedTasksInARowDoesNotGrowTheStack) {
    std::string out;
    int sum = 0;
    // No engine is created: a routine whose awaits are all finished needs no main loop.
    auto r = async::StartRoutine(ManyCompletedChildren(1'000'000, &sum));
    EXPECT_EQ(sum, 1'000'000);
}

Task<> AwaitsEmpty(std::string* error) {
    // A default-made Task has no coroutine behind it. Task<int> has no value to hand over and must
    // throw, whereas the void one below has nothing to deliver.
    Task<int> empty;
    try {
        co_await empty;
    } catch (const eng::InvalidOperationException& e) {
        *error = e.what();
    }
    Task<> emptyVoid;
    co_await emptyVoid;  // nothing to wait for: carries on
    *error += " | went on";
}

TEST(Task, AwaitingAnEmptyTaskFailsWithAClearMessageInsteadOfCrashing) {
    std::string error;
    auto r = async::StartRoutine(AwaitsEmpty(&error));
    // Both parts are needed: the first shows the error from the empty Task<int>, the second that
    // the empty Task<> let the routine reach its last line.
    EXPECT_NE(error.find("empty Task"), std::string::npos) << error;
    EXPECT_NE(error.find("went on"), std::string::npos) << error;
}

Task<> NeedsTheLoop(int* after) {
    co_await async::NextFrame();
    ++*after;
}

TEST(Task, WaitingWithoutAMainLoopEndsTheRoutineWithAMessageNamingTheFix) {
    dwtest::LogCapture log;
    int after = 0;
    // With no engine there is no loop to post the wait to, so the routine fails inside
    // StartRoutine, before the counter changes.
    auto r = async::StartRoutine(NeedsTheLoop(&after));
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(after, 0);
    ASSERT_EQ(log.OfType(eng::LogType::Exception).size(), 1u);
    EXPECT_NE(log.messages[0].condition.find("create an eng::Engine"), std::string::npos);
}

}  // namespace
