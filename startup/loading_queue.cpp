/*
 * Derives the loading bar's figures from the task queue's running and queued lists, working them
 * out afresh on each call. A completed task is announced to the TaskDone handlers before the base
 * queue deals with it.
 */
#include "startup/loading_queue.h"

#include <utility>

namespace Nimbrel::HyperCasualTemplate::Initialization {
namespace {
std::int32_t SumOfWeights(const std::vector<LoadingQueue::TaskPtr>& tasks) {
    std::int32_t sum = 0;
    for (const auto& task : tasks) sum += task->Weight();
    return sum;
}
}  // namespace

std::int32_t LoadingQueue::Weight() const { return WeightRunning() + WeightQueued(); }
std::int32_t LoadingQueue::WeightRunning() const { return SumOfWeights(RunningTaskList()); }
std::int32_t LoadingQueue::WeightQueued() const { return SumOfWeights(QueuedTaskList()); }

// Tasks with a negative progress are left out of the mean: 0.4, -1 and 0.8 give 0.6, not a third
// of the sum.
float LoadingQueue::ProgressCurrentTasks() const {
    float sum = 0;
    int reporting = 0;
    for (const auto& task : RunningTaskList()) {
        const float progress = task->Progress();
        if (progress >= 0) {
            sum += progress;
            ++reporting;
        }
    }
    return reporting > 0 ? sum / static_cast<float>(reporting) : -1.0f;
}

std::optional<std::string> LoadingQueue::LoadingText() const {
    for (const auto& task : RunningTaskList()) {
        if (auto text = task->LoadingText()) return text;
    }
    return std::nullopt;
}

void LoadingQueue::OnTaskComplete(TaskPtr task) {
    if (!IsRunningTask(task.get())) return;  // a late report from a task the queue has let go
    // Taken before the handlers run, because the queue's own members cannot be read once one of
    // them has destroyed it.
    const auto alive = AliveToken();
    _taskDone.Invoke(task);
    if (*alive) TaskQueue::OnTaskComplete(std::move(task));  // a handler may have destroyed the queue
}

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
