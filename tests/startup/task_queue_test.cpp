/*
 * Checks the queue that runs loading tasks: how many at once, in which order, and what it raises
 * at the end in each mode. Fake tasks note their steps in one journal and end when told to, or
 * inside their own Start, so the tests steer the queue without an engine. A finished task is taken
 * out and the next one started, until the queue runs dry and raises Complete with null, or the
 * mode's stop condition raises Complete or Error with the task that met it.
 */
#include "startup/task_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "fake_loading_task.h"

namespace {

using duelwise_test::FakeLoadingTask;
using duelwise_test::RaisedWith;
using Nimbrel::Common::TaskQueueMode;
using Nimbrel::HyperCasualTemplate::Initialization::ILoadingTask;
using Queue = Nimbrel::Common::TaskQueue<ILoadingTask>;
using OnStart = FakeLoadingTask::OnStart;
using Journal = std::vector<std::string>;

// A queue with its Complete and Error recorded, and tasks that write into one journal.
class TaskQueueTest : public ::testing::Test {
protected:
    // The recorders belong to the fixture and keep their names from one queue to the next, so a
    // test that watches several queues has to clear them in between.
    void Watch(Queue& queue) {
        queue.Complete().Add(completed.Recorder());
        queue.Error().Add(failed.Recorder());
    }
    // Wait leaves the task running until the test calls Finish or Fail; the other values make it
    // complete, fail or throw inside its own Start.
    std::shared_ptr<FakeLoadingTask> Make(const std::string& name, OnStart onStart = OnStart::Wait) {
        return std::make_shared<FakeLoadingTask>(name, &journal, onStart);
    }
    // Tasks "a" and "b" queued in that order, then the queue started.
    std::pair<std::shared_ptr<FakeLoadingTask>, std::shared_ptr<FakeLoadingTask>> StartedWithTwo(Queue& queue) {
        auto a = Make("a");
        auto b = Make("b");
        queue.Add(a);
        queue.Add(b);
        // The callers pass a queue that runs one task at a time, so on return a is running and b
        // is waiting.
        queue.Start();
        return {a, b};
    }
    // The cast is unchecked, so the list may hold nothing but FakeLoadingTask objects.
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<ILoadingTask>>& tasks) {
        std::vector<std::string> names;
        for (auto& t : tasks) names.push_back(static_cast<FakeLoadingTask&>(*t).name);
        return names;
    }

    Journal journal;
    RaisedWith completed;
    RaisedWith failed;
};

TEST_F(TaskQueueTest, MaxThreadsBelowOneRunOneTaskAtATimeAndLargerValuesRunThatMany) {
    struct Case {
        int maxThreads;
        int expectedRunning;
    };
    // Of five waiting tasks, a limit of 3 leaves 3 running and 2 queued. Limits of 0 and -3 become
    // 1, leaving 1 and 4, and MaxThreads returns the corrected value rather than the one passed
    // in.
    for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE("maxThreads " + std::to_string(c.maxThreads));
        Queue queue(c.maxThreads, TaskQueueMode::RunAll);
        for (int i = 0; i < 5; ++i) queue.Add(Make("t" + std::to_string(i)));
        queue.Start();
        EXPECT_EQ(queue.MaxThreads(), c.expectedRunning);
        EXPECT_EQ(queue.RunningTasks(), c.expectedRunning);
        EXPECT_EQ(queue.QueuedTasks(), 5 - c.expectedRunning);
        EXPECT_EQ(queue.TaskCount(), 5);
    }
}

TEST_F(TaskQueueTest, TheDefaultQueueRunsOneTaskAtATimeInModeRunAll) {
    Queue queue;
    EXPECT_EQ(queue.MaxThreads(), 1);
    EXPECT_EQ(queue.Mode(), TaskQueueMode::RunAll);
    EXPECT_FALSE(queue.IsRunning());
}

TEST_F(TaskQueueTest, TasksAddedToAnIdleQueueWaitUntilStart) {
    Queue queue(2, TaskQueueMode::RunAll);
    auto a = Make("a");
    auto b = Make("b");
    queue.Add(a);
    queue.Add(b);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(queue.QueuedTasks(), 2);
    EXPECT_EQ(queue.RunningTasks(), 0);

    // Adding to an idle queue only stores the task. With a limit of 2, this one call starts both,
    // in the order they were added.
    queue.Start();
    EXPECT_EQ(journal, (Journal{"start a", "start b"}));
    EXPECT_TRUE(queue.IsRunning());
}

TEST_F(TaskQueueTest, ATaskThatCompletesInsideStartLetsTheNextOneStartInTheSameCall) {
    Queue queue;
    Watch(queue);
    queue.Add(Make("a", OnStart::Complete));
    queue.Add(Make("b", OnStart::Complete));
    queue.Add(Make("c", OnStart::Complete));

    queue.Start();

    // Each completion stands before the next start, so the limit of one holds even though all
    // three tasks run inside a single call to Start.
    EXPECT_EQ(journal, (Journal{"start a", "complete a", "start b", "complete b", "start c", "complete c"}));
    EXPECT_EQ(completed.names, (std::vector<std::string>{"null"})) << "the queue finished once";
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_EQ(queue.TaskCount(), 0);
}

TEST_F(TaskQueueTest, ASynchronousTaskAddedToARunningQueueFinishesItInsideAdd) {
    Queue queue(3, TaskQueueMode::RunAll);
    Watch(queue);
    auto waiting = Make("waiting");
    queue.Add(waiting);
    queue.Start();

    // The queue is running and has free places, so Add starts this task at once and it is done
    // before Add returns. The queue is not dry while the other task runs, so Complete has to wait
    // for that one.
    queue.Add(Make("quick", OnStart::Complete));
    EXPECT_TRUE(completed.names.empty()) << "another task is still running";

    waiting->Finish();
    EXPECT_EQ(completed.names, (std::vector<std::string>{"null"}));
}

TEST_F(TaskQueueTest, AnEmptyQueueThatIsStartedCompletesAtOnceAndIsIdleAgain) {
    Queue queue;
    Watch(queue);
    queue.Start();
    EXPECT_EQ(completed.names, (std::vector<std::string>{"null"}));
    EXPECT_FALSE(queue.IsRunning());

    // The queue went idle after the first empty run, so this is a new run and raises Complete
    // again; on a queue still running, the call would be ignored.
    queue.Start();
    EXPECT_EQ(completed.names, (std::vector<std::string>{"null", "null"})) << "every start of an empty queue finishes";
}

TEST_F(TaskQueueTest, StartingARunningQueueAgainDoesNothing) {
    Queue queue;
    Watch(queue);
    queue.Add(Make("a"));
    queue.Start();
    // Task a is still running, so this call must neither start it a second time nor pass for the
    // start of an empty queue.
    queue.Start();
    EXPECT_EQ(journal, (Journal{"start a"}));
    EXPECT_TRUE(completed.names.empty());
}

TEST_F(TaskQueueTest, AddFrontPutsATaskAheadOfTheWaitingOnes) {
    Queue queue;
    queue.Add(Make("a"));
    queue.Add(Make("b"));
    queue.AddFront(Make("c"));
    EXPECT_EQ(Names(queue.GetAllTasks()), (std::vector<std::string>{"c", "a", "b"}));

    queue.Start();
    EXPECT_EQ(Names(queue.GetRunningTasks()), (std::vector<std::string>{"c"}));
    EXPECT_EQ(Names(queue.GetAllTasks()), (std::vector<std::string>{"c", "a", "b"})) << "running first, then queued";
}

TEST_F(TaskQueueTest, AddAndAddFrontReturnTheTaskTheyWereGiven) {
    Queue queue;
    auto a = Make("a");
    auto b = Make("b");
    EXPECT_EQ(queue.Add(a), a);
    EXPECT_EQ(queue.AddFront(b), b);
}

TEST_F(TaskQueueTest, ANullTaskIsRefusedByNameAndLeavesTheQueueUnchanged) {
    struct Case {
        const char* call;
        // Lambdas that capture nothing convert to a plain function pointer, which lets one table
        // hold all three calls.
        void (*act)(Queue&);
    };
    const Case cases[] = {
        {"Add", [](Queue& q) { q.Add(nullptr); }},
        {"AddFront", [](Queue& q) { q.AddFront(nullptr); }},
        {"Remove", [](Queue& q) { q.Remove(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        Queue queue;
        auto a = Make("a");
        queue.Add(a);
        // A call that returns normally is caught by ADD_FAILURE, and an exception of another type
        // escapes the handler and fails the test as well.
        try {
            c.act(queue);
            ADD_FAILURE() << "no exception";
        } catch (const eng::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "task");
        }
        EXPECT_EQ(queue.GetAllTasks(), (std::vector<std::shared_ptr<ILoadingTask>>{a}));
    }
}

TEST_F(TaskQueueTest, ATaskAlreadyQueuedOrRunningCannotBeAddedAgainButAFinishedOneCan) {
    Queue queue;
    auto running = Make("running");
    auto queued = Make("queued");
    queue.Add(running);
    queue.Add(queued);
    queue.Start();

    // The two refusals cover both places a task can be: one running, tried through Add, and one
    // waiting, tried through AddFront.
    EXPECT_THROW(queue.Add(running), eng::InvalidOperationException);
    EXPECT_THROW(queue.AddFront(queued), eng::InvalidOperationException);
    EXPECT_EQ(queue.TaskCount(), 2);

    running->Finish();
    // The finished task has left the queue, so it may return. Its place went to the waiting task,
    // so it now stands second.
    queue.Add(running);
    EXPECT_EQ(Names(queue.GetAllTasks()), (std::vector<std::string>{"queued", "running"}));
}

TEST_F(TaskQueueTest, RemovingAQueuedTaskRaisesNothingAndNeverStartsIt) {
    Queue queue;
    Watch(queue);
    auto [a, b] = StartedWithTwo(queue);

    queue.Remove(b);
    EXPECT_EQ(queue.QueuedTasks(), 0);
    // The task had not started, so there is nothing to stop.
    EXPECT_EQ(b->stops, 0);
    EXPECT_TRUE(completed.names.empty());

    // Task a is now the last one held, so its end runs the queue dry; had b still been queued, it
    // would have started here instead.
    a->Finish();
    EXPECT_EQ(b->starts, 0);
    EXPECT_EQ(completed.names, (std::vector<std::string>{"null"}));
}

TEST_F(TaskQueueTest, RemovingARunningTaskStopsItAndLetsTheNextOneStart) {
    Queue queue;
    Watch(queue);
    auto [a, b] = StartedWithTwo(queue);

    queue.Remove(a);
    // The removed task is stopped before the next one starts, so two tasks never run at once under
    // a limit of one.
    EXPECT_EQ(journal, (Journal{"start a", "stop a", "start b"}));
    EXPECT_EQ(a->Complete().Count(), 0u) << "the queue's handlers are off the removed task";
    EXPECT_EQ(a->Error().Count(), 0u);

    a->Finish();  // a late report from the removed task reaches nobody
    EXPECT_TRUE(completed.names.empty());
    EXPECT_EQ(queue.RunningTasks(), 1);
}

TEST_F(TaskQueueTest, RemovingATaskTheQueueDoesNotHoldDoesNothing) {
    Queue queue;
    Watch(queue);
    auto stranger = Make("stranger");
    queue.Add(Make("a"));
    queue.Remove(stranger);
    EXPECT_EQ(queue.TaskCount(), 1);
    // Stopping is reserved for tasks the queue itself is running; a task it never held is left
    // alone.
    EXPECT_EQ(stranger->stops, 0);
}

TEST_F(TaskQueueTest, TheQueueTakesOffExactlyItsOwnTwoHandlersAndLeavesTheTasksOthers) {
    Queue queue;
    auto task = Make("a");
    int ownCompletions = 0;
    task->Complete().Add([&](const std::shared_ptr<ILoadingTask>&) { ++ownCompletions; });
    task->Error().Add([](const std::shared_ptr<ILoadingTask>&) {});
    queue.Add(task);
    queue.Start();
    // One handler on each event is the test's own and the other is the queue's.
    EXPECT_EQ(task->Complete().Count(), 2u);
    EXPECT_EQ(task->Error().Count(), 2u);

    task->Finish();
    EXPECT_EQ(ownCompletions, 1);
    // The count goes from 2 to 1, not to 0: the queue has to take off its own handler by itself,
    // since emptying the whole event would silence other listeners.
    EXPECT_EQ(task->Complete().Count(), 1u);
    EXPECT_EQ(task->Error().Count(), 1u);
}

// The end signals of each mode, for tasks that finish later and for tasks that finish
// inside their own Start.
TEST_F(TaskQueueTest, EachModeEndsWithTheSignalsOfItsTable) {
    struct Case {
        const char* name;
        TaskQueueMode mode;
        std::vector<bool> succeeds;  // one entry per task, in queue order
        std::vector<std::string> started;
        std::vector<std::string> complete;
        std::vector<std::string> error;
        int leftQueued;
    };
    // In the complete column, null stands for a queue that ran dry, and a name for the task that
    // met the stop condition. In StopOnComplete with false, true, true, t0 fails and is passed
    // over, t1 succeeds and is raised with Complete, and t2 never starts, so one task is left
    // queued.
    const Case cases[] = {
        {"RunAll, all succeed", TaskQueueMode::RunAll, {true, true}, {"t0", "t1"}, {"null"}, {}, 0},
        {"RunAll, a failure is silent", TaskQueueMode::RunAll, {false, true}, {"t0", "t1"}, {"null"}, {}, 0},
        {"StopOnComplete stops at the first success", TaskQueueMode::StopOnComplete, {true, true}, {"t0"}, {"t0"}, {}, 1},
        {"StopOnComplete goes past failures", TaskQueueMode::StopOnComplete, {false, true, true}, {"t0", "t1"}, {"t1"}, {}, 1},
        {"StopOnComplete with no success runs dry", TaskQueueMode::StopOnComplete, {false, false}, {"t0", "t1"}, {"null"}, {}, 0},
        {"StopOnError stops at the first failure", TaskQueueMode::StopOnError, {false, true}, {"t0"}, {}, {"t0"}, 1},
        {"StopOnError, all succeed", TaskQueueMode::StopOnError, {true, true, true}, {"t0", "t1", "t2"}, {"null"}, {}, 0},
    };
    // The whole table runs twice, because a report from inside Start reaches the queue while it is
    // still busy starting that task, and the end signals must be the same on both paths.
    for (const bool insideStart : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (insideStart ? ", inside Start" : ", later"));
            journal.clear();
            completed.names.clear();
            failed.names.clear();
            Queue queue(1, c.mode);
            Watch(queue);
            // Holds the tasks beyond the queue's own use of them, so their start counts can still
            // be read after the queue has let them go.
            std::vector<std::shared_ptr<FakeLoadingTask>> tasks;
            for (std::size_t i = 0; i < c.succeeds.size(); ++i) {
                const auto onStart = !insideStart ? OnStart::Wait : c.succeeds[i] ? OnStart::Complete : OnStart::Fail;
                tasks.push_back(Make("t" + std::to_string(i), onStart));
                queue.Add(tasks.back());
            }
            queue.Start();
            // Ends the running task until none is left. The limit is one, so the front task is the
            // only one running, and its name gives its place in succeeds: t1 reads entry 1. The
            // guard of 10 is well above the three tasks of the longest case and ends the loop if
            // the queue never empties.
            for (int guard = 0; !insideStart && queue.RunningTasks() > 0 && guard < 10; ++guard) {
                auto& running = static_cast<FakeLoadingTask&>(*queue.GetRunningTasks().front());
                const std::size_t index = std::stoul(running.name.substr(1));
                c.succeeds[index] ? running.Finish() : running.Fail();
            }
            std::vector<std::string> started;
            for (auto& t : tasks) {
                if (t->starts > 0) started.push_back(t->name);
            }
            EXPECT_EQ(started, c.started);
            EXPECT_EQ(completed.names, c.complete);
            EXPECT_EQ(failed.names, c.error);
            EXPECT_EQ(queue.QueuedTasks(), c.leftQueued);
            EXPECT_EQ(queue.RunningTasks(), 0);
            EXPECT_FALSE(queue.IsRunning());
        }
    }
}

TEST_F(TaskQueueTest, StopLetsRunningTasksFinishButStartsNothingAndRaisesNothingUntilStartedAgain) {
    Queue queue;
    Watch(queue);
    auto [a, b] = StartedWithTwo(queue);

    queue.Stop();
    // On a started queue this would start b. After Stop it only frees the place, and the queue
    // stays silent.
    a->Finish();
    EXPECT_EQ(queue.RunningTasks(), 0) << "the finished task is still taken out";
    EXPECT_EQ(b->starts, 0);
    EXPECT_TRUE(completed.names.empty());

    // Task b was kept, so the queue goes on from there, and only now can it run dry and raise
    // Complete.
    queue.Start();
    EXPECT_EQ(b->starts, 1);
    b->Finish();
    EXPECT_EQ(completed.names, (std::vector<std::string>{"null"}));
}

TEST_F(TaskQueueTest, AStoppedQueueStillHonoursTheStopConditionOfItsMode) {
    Queue queue(1, TaskQueueMode::StopOnError);
    Watch(queue);
    auto a = Make("a");
    queue.Add(a);
    queue.Add(Make("b"));
    queue.Start();
    queue.Stop();

    // The failure is raised although the queue was stopped. Stop holds back new starts and the
    // signal for running dry, not the signal of the mode's own stop condition.
    a->Fail();
    EXPECT_EQ(failed.names, (std::vector<std::string>{"a"}));
}

TEST_F(TaskQueueTest, StopImmediatelyStopsAndForgetsRunningTasksQuietlyAndKeepsTheQueuedOnes) {
    Queue queue(2, TaskQueueMode::RunAll);
    Watch(queue);
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    queue.Add(a);
    queue.Add(b);
    queue.Add(c);
    queue.Start();

    queue.StopImmediately();
    // There is no start of c after the stops: emptying both places must not pull in the waiting
    // task.
    EXPECT_EQ(journal, (Journal{"start a", "start b", "stop a", "stop b"}));
    EXPECT_EQ(queue.RunningTasks(), 0);
    // The start times are listed beside the running tasks, so they have to go when the tasks are
    // dropped.
    EXPECT_TRUE(queue.GetRunningTasksTimeStart().empty());
    EXPECT_EQ(Names(queue.GetAllTasks()), (std::vector<std::string>{"c"}));
    EXPECT_FALSE(queue.IsRunning());

    // Late reports of both kinds, a success and a failure, show that the queue's handlers are off
    // both events.
    a->Finish();
    b->Fail();
    EXPECT_TRUE(completed.names.empty());
    EXPECT_TRUE(failed.names.empty());

    queue.Start();
    EXPECT_EQ(c->starts, 1) << "the queued task runs when the queue is started again";
}

TEST_F(TaskQueueTest, ClearForgetsEveryTaskQuietlyAndLeavesAStartedQueueStarted) {
    Queue queue;
    Watch(queue);
    auto [a, b] = StartedWithTwo(queue);

    queue.Clear();
    // Task b had not started, so it is dropped without a stop.
    EXPECT_EQ(journal, (Journal{"start a", "stop a"}));
    EXPECT_EQ(queue.TaskCount(), 0);
    // Here Clear differs from StopImmediately: it also drops the waiting tasks, but the queue
    // stays started. It can therefore be running with no task at all, and does not count that as
    // having run dry.
    EXPECT_TRUE(queue.IsRunning());
    a->Finish();
    EXPECT_TRUE(completed.names.empty()) << "Clear raises nothing, and nor does a cleared task";

    auto c = Make("c", OnStart::Complete);
    queue.Add(c);
    EXPECT_EQ(c->starts, 1) << "a started queue runs what is added after Clear at once";
    // The one completion comes from c running the queue dry, not from Clear.
    EXPECT_EQ(completed.names, (std::vector<std::string>{"null"}));
}

TEST_F(TaskQueueTest, ClearOnAnIdleQueueKeepsItIdle) {
    Queue queue;
    queue.Add(Make("a"));
    queue.Clear();
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_EQ(queue.TaskCount(), 0);
}

TEST_F(TaskQueueTest, StartTimesFollowTheirTasksWhenOneInTheMiddleIsRemoved) {
    Queue queue(3, TaskQueueMode::RunAll);
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    // Apart by a few milliseconds so the three start ticks differ.
    queue.Add(a);
    // Task a starts here, while b and c start inside their own Add, because the queue is running
    // and has free places. Each sleep therefore lies between two start times.
    queue.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    queue.Add(b);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    queue.Add(c);

    // This is a copy, so it still holds all three times after tasks are removed and can serve as
    // the reference.
    const auto times = queue.GetRunningTasksTimeStart();
    ASSERT_EQ(times.size(), 3u);
    for (auto t : times) EXPECT_GE(t, 0);
    // With equal times the checks below could not tell which entry had been dropped, so the test
    // stops here in that case.
    ASSERT_NE(times[0], times[1]);
    ASSERT_NE(times[1], times[2]);

    // Taking out the middle task shows whether tasks and times stay paired: the first and third
    // times must remain, in that order. Dropping the first or last time instead would leave the
    // same count but the wrong values.
    queue.Remove(b);
    EXPECT_EQ(Names(queue.GetRunningTasks()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(queue.GetRunningTasksTimeStart(), (std::vector<std::int32_t>{times[0], times[2]}));

    a->Finish();
    EXPECT_EQ(queue.GetRunningTasksTimeStart(), (std::vector<std::int32_t>{times[2]}));
}

TEST_F(TaskQueueTest, ATaskThatThrowsFromStartIsLoggedAndCountsAsFailed) {
    std::vector<std::string> logged;
    const int handler = eng::Log::AddHandler([&](const std::string& text, const std::string&, eng::LogType type) {
        if (type == eng::LogType::Exception) logged.push_back(text);
    });
    Queue queue(1, TaskQueueMode::StopOnError);
    Watch(queue);
    auto broken = Make("broken", OnStart::Throw);
    queue.Add(broken);
    queue.Add(Make("next"));

    EXPECT_NO_THROW(queue.Start());
    // Taken off before the assertions, because a failed ASSERT leaves the test at once and the
    // handler would go on writing to a local vector that is gone.
    eng::Log::RemoveHandler(handler);

    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("fake task broken cannot start"), std::string::npos) << logged[0];
    // The exception is treated like a reported failure, so StopOnError raises Error with this task
    // and leaves the next one queued.
    EXPECT_EQ(failed.names, (std::vector<std::string>{"broken"}));
    EXPECT_EQ(broken->Complete().Count(), 0u);
    EXPECT_EQ(queue.QueuedTasks(), 1);
}

TEST_F(TaskQueueTest, TheQueueLetsGoOfFinishedTasks) {
    // The counter is shared by all fake tasks, so the test compares with its value at the start
    // rather than with zero.
    const int before = FakeLoadingTask::alive;
    Queue queue;
    queue.Add(Make("a"));
    queue.Add(Make("b"));
    queue.Start();
    EXPECT_EQ(FakeLoadingTask::alive, before + 2);

    // The queue is the only owner: each task must live through its own report.
    static_cast<FakeLoadingTask&>(*queue.GetRunningTasks().front()).Finish();
    // The finished task is freed as soon as its report is over, while the second one, now running,
    // is still held.
    EXPECT_EQ(FakeLoadingTask::alive, before + 1);
    static_cast<FakeLoadingTask&>(*queue.GetRunningTasks().front()).Finish();
    EXPECT_EQ(FakeLoadingTask::alive, before);
}

TEST_F(TaskQueueTest, AQueueDestroyedWithTasksRunningStopsThemAndTakesItsHandlersOff) {
    // The test keeps its own pointer to this task so that it can be examined after the queue has
    // gone.
    auto a = Make("a");
    {
        Queue queue(1, TaskQueueMode::RunAll);
        queue.Add(a);
        queue.Add(Make("b"));
        queue.Start();
    }
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(a->Complete().Count(), 0u);
    EXPECT_EQ(a->Error().Count(), 0u);
    // A handler left on the task would call into the destroyed queue at this point.
    EXPECT_NO_THROW(a->Finish());
}

TEST_F(TaskQueueTest, AHandlerMayDestroyTheQueueFromInsideItsCallbacks) {
    struct Case {
        const char* name;
        TaskQueueMode mode;
        OnStart onStart;
    };
    const Case cases[] = {
        {"Complete(null) when run dry", TaskQueueMode::RunAll, OnStart::Complete},
        {"Complete(task) in StopOnComplete", TaskQueueMode::StopOnComplete, OnStart::Complete},
        {"Error(task) in StopOnError", TaskQueueMode::StopOnError, OnStart::Fail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto queue = std::make_unique<Queue>(1, c.mode);
        int calls = 0;
        // Captures the local pointer by reference, so the handler can destroy the very queue that
        // is calling it.
        auto destroy = [&](const std::shared_ptr<ILoadingTask>&) {
            ++calls;
            queue.reset();
        };
        queue->Complete().Add(destroy);
        queue->Error().Add(destroy);
        queue->Add(Make("a", c.onStart));
        queue->Add(Make("b", c.onStart));
        // The tasks end inside their Start, so the queue is destroyed while this call is still on
        // the stack, and it must not touch its own members once the handler returns. In the two
        // stopping modes b is still waiting at that moment and must not be started. In RunAll both
        // tasks have run, and Complete comes once, with null.
        queue->Start();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(queue, nullptr);
    }
}

}  // namespace
