/*
 * Checks what a loading queue reports about its tasks (weight, progress, text) and in which order
 * it raises its callbacks. The reporting tests go through Loaded, which turns TaskSetup values
 * into fake tasks and starts a queue wide enough for the running list alone. Those fakes wait
 * until a test ends them, so the queue can be read in the middle of a run. The callback tests
 * build a queue that runs one task at a time, attach their handlers before Start, and compare the
 * recorded order.
 */
#include "startup/loading_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake_loading_task.h"

namespace {

using duelwise_test::FakeLoadingTask;
using duelwise_test::RaisedWith;
using Nimbrel::Common::TaskQueueMode;
using Nimbrel::HyperCasualTemplate::Initialization::LoadingQueue;

struct TaskSetup {
    // Not explicit, so the case tables can write {2} for a task of weight 2 and {} for a plain
    // one: weight 1, no progress and no text.
    TaskSetup(std::int32_t w = 1, float p = -1, std::optional<std::string> t = std::nullopt)
        : weight(w), progress(p), text(std::move(t)) {}
    std::int32_t weight;
    // -1 means that the task reports no progress; 0 is a real value and counts in the mean.
    float progress;
    std::optional<std::string> text;
};

// A queue that runs `running.size()` tasks at once, with `queued` waiting behind them.
struct Loaded {
    LoadingQueue queue;
    // In the order they were added, running ones first, so tasks[0] is the first to start.
    std::vector<std::shared_ptr<FakeLoadingTask>> tasks;

    // The queue's limit is the size of the running list and those tasks are added first, so Start
    // takes exactly them. With running {2, 5} and queued {3, 4} the limit is 2: t0 and t1 run, t2
    // and t3 wait.
    Loaded(const std::vector<TaskSetup>& running, const std::vector<TaskSetup>& queued)
        : queue(static_cast<int>(running.size()), TaskQueueMode::RunAll) {
        for (const auto* list : {&running, &queued}) {
            for (const auto& setup : *list) {
                auto task = std::make_shared<FakeLoadingTask>("t" + std::to_string(tasks.size()));
                task->weight = setup.weight;
                task->progress = setup.progress;
                task->loadingText = setup.text;
                tasks.push_back(task);
                queue.Add(task);
            }
        }
        // With an empty running list the limit is 0 and the queue is left unstarted, so the queued
        // tasks stay where they are.
        if (!running.empty()) queue.Start();
    }
};

TEST(LoadingQueue, WeightsSumTheRunningAndTheQueuedTasks) {
    struct Case {
        const char* name;
        std::vector<TaskSetup> running, queued;
        std::int32_t weightRunning, weightQueued;
    };
    const Case cases[] = {
        {"empty", {}, {}, 0, 0},
        {"only queued", {}, {{2}, {3}}, 0, 5},
        {"running and queued", {{2}, {5}}, {{3}, {4}}, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded(c.running, c.queued);
        EXPECT_EQ(loaded.queue.WeightRunning(), c.weightRunning);
        EXPECT_EQ(loaded.queue.WeightQueued(), c.weightQueued);
        EXPECT_EQ(loaded.queue.Weight(), c.weightRunning + c.weightQueued);
    }
}

// The limit is 1, so finishing the task of weight 2 starts the waiting one inside Finish. The 3
// moves from queued to running and the total drops from 5 to 3.
TEST(LoadingQueue, AFinishedTaskNoLongerCountsInTheWeight) {
    Loaded loaded({{2}}, {{3}});
    loaded.tasks[0]->Finish();
    EXPECT_EQ(loaded.queue.WeightRunning(), 3);
    EXPECT_EQ(loaded.queue.WeightQueued(), 0);
    EXPECT_EQ(loaded.queue.Weight(), 3);
}

TEST(LoadingQueue, ProgressOfCurrentTasksIsTheMeanOfTheRunningTasksThatReportOne) {
    struct Case {
        const char* name;
        std::vector<TaskSetup> running, queued;
        float expected;
    };
    // A task without progress must leave both the sum and the count: 0.2 and 0.6 give 0.8 / 2 =
    // 0.4, while counting the -1 would give -0.2 / 3. With no value to average, the result is -1
    // and not 0.
    const Case cases[] = {
        {"no task running", {}, {{1, 0.5f}}, -1.0f},
        {"the one running task reports none", {{1, -1.0f}}, {}, -1.0f},
        {"two report", {{1, 0.2f}, {1, 0.6f}}, {}, 0.4f},
        {"one without progress is left out", {{1, 0.2f}, {1, -1.0f}, {1, 0.6f}}, {}, 0.4f},
        {"zero is a progress", {{1, 0.0f}, {1, -1.0f}}, {}, 0.0f},
        {"queued tasks do not count", {{1, 1.0f}}, {{1, 0.0f}}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded(c.running, c.queued);
        EXPECT_FLOAT_EQ(loaded.queue.ProgressCurrentTasks(), c.expected);
    }
}

TEST(LoadingQueue, LoadingTextIsTheFirstTextAmongTheRunningTasksInStartOrder) {
    struct Case {
        const char* name;
        std::vector<TaskSetup> running, queued;
        std::optional<std::string> expected;
    };
    // A plain task in front does not block the search: in the third case the first running task
    // has no text, so the second one's STR_B is shown and STR_C is not.
    const Case cases[] = {
        {"no task running", {}, {{1, -1, "STR_QUEUED"}}, std::nullopt},
        {"running tasks without text", {{}, {}}, {}, std::nullopt},
        {"the first one with a text wins", {{}, {1, -1, "STR_B"}, {1, -1, "STR_C"}}, {}, "STR_B"},
        {"queued texts are not shown", {{}}, {{1, -1, "STR_QUEUED"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded(c.running, c.queued);
        EXPECT_EQ(loaded.queue.LoadingText(), c.expected);
    }
}

TEST(LoadingQueue, TaskDoneIsRaisedForEachSuccessWhileTheTaskStillCountsAndNeverForAFailure) {
    LoadingQueue queue(1, TaskQueueMode::RunAll);
    RaisedWith done, completed;
    std::vector<int> runningWhenDone;
    std::vector<std::int32_t> weightWhenDone;
    queue.TaskDone().Add(done.Recorder());
    // Reads the queue from inside the callback, since by the time Finish returns the task has
    // already been taken out.
    queue.TaskDone().Add([&](const auto&) {
        runningWhenDone.push_back(queue.RunningTasks());
        weightWhenDone.push_back(queue.Weight());
    });
    queue.Complete().Add(completed.Recorder());
    auto a = std::make_shared<FakeLoadingTask>("a");
    auto b = std::make_shared<FakeLoadingTask>("b");
    auto c = std::make_shared<FakeLoadingTask>("c");
    for (auto& t : {a, b, c}) queue.Add(t);
    queue.Start();

    // One task runs at a time, so the order of these calls matters: a's success starts b, and b's
    // failure starts c.
    a->Finish();
    b->Fail();
    // In RunAll the end of a single task does not raise Complete; it comes once, with null, when
    // the last task is done.
    EXPECT_TRUE(completed.names.empty());
    c->Finish();

    EXPECT_EQ(done.names, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(runningWhenDone, (std::vector<int>{1, 1})) << "TaskDone comes before the queue forgets the task";
    // Three tasks of weight 1: a is still counted when it is done, giving 3. With a and b gone, c
    // counts itself alone, giving 1.
    EXPECT_EQ(weightWhenDone, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(completed.names, (std::vector<std::string>{"null"}));
}

TEST(LoadingQueue, TaskDoneStillComesFirstInModeStopOnComplete) {
    LoadingQueue queue(1, TaskQueueMode::StopOnComplete);
    std::vector<std::string> order;
    queue.TaskDone().Add([&](const auto&) { order.push_back("TaskDone"); });
    queue.Complete().Add([&](const auto& task) { order.push_back(task ? "Complete(task)" : "Complete(null)"); });
    // This fake completes inside Start, so both callbacks have been raised before queue.Start()
    // returns and the handlers must be added beforehand.
    queue.Add(std::make_shared<FakeLoadingTask>("a", nullptr, FakeLoadingTask::OnStart::Complete));
    queue.Add(std::make_shared<FakeLoadingTask>("b"));
    queue.Start();
    EXPECT_EQ(order, (std::vector<std::string>{"TaskDone", "Complete(task)"}));
    // In this mode the first success ends the run and Complete carries that task instead of null;
    // b is left queued and not started.
    EXPECT_EQ(queue.QueuedTasks(), 1);
}

}  // namespace
