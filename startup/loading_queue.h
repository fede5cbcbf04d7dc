#pragma once
// The start-up queue: a task queue that also knows the weight, progress and status
// text of its tasks, for the loading bar.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "startup/i_loading_task.h"
#include "startup/task_queue.h"

namespace Nimbrel::HyperCasualTemplate::Initialization {

// A TaskQueue of loading tasks with the views the loading screen draws from.
class LoadingQueue : public Nimbrel::Common::TaskQueue<ILoadingTask> {
public:
    using Nimbrel::Common::TaskQueue<ILoadingTask>::TaskQueue;

    // Raised for every task that completes successfully, while it still counts as running.
    Callback& TaskDone() { return _taskDone; }

    // Weight of every task still to finish: WeightRunning + WeightQueued.
    std::int32_t Weight() const;
    // Sum of Weight over the running tasks (0 when none runs).
    std::int32_t WeightRunning() const;
    // Sum of Weight over the queued tasks (0 when none waits).
    std::int32_t WeightQueued() const;
    // Mean Progress of the running tasks that report one (>= 0); -1 when no task runs or
    // none of the running ones reports progress.
    float ProgressCurrentTasks() const;
    // The first status text among the running tasks, in start order, if any has one.
    std::optional<std::string> LoadingText() const;

protected:
    void OnTaskComplete(TaskPtr task) override;

private:
    Callback _taskDone;
};

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
