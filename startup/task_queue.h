#pragma once
// A queue that runs tasks a few at a time and reports when it is done.
//
// Lifecycle: a queue is idle after construction and tasks added then wait. Start makes
// it pump; it goes idle again by itself when the last task has finished (raising
// Complete with a null task), through Stop/StopImmediately, or on its mode's stop
// condition. A task is queued -> running -> finished (forgotten), or, through Remove,
// StopImmediately or Clear, stopped and forgotten without any queue callback.
//
// Main thread only. Tasks may finish inside their own Start; the pump is written for
// that re-entry. Handlers may destroy the queue from inside Complete or Error.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "startup/i_task.h"
#include "startup/multicast_callback.h"
#include "startup/task_queue_mode.h"
#include "startup/tick_count.h"

namespace Nimbrel::Common {

// Runs tasks of type `T` (an ITask<T>) in the order they were queued, at most
// `MaxThreads()` at once. Complete is raised with a null task when the queue has run
// dry, or with the task that completed in mode StopOnComplete; Error is raised with the
// failed task in mode StopOnError.
template <class T>
class TaskQueue {
public:
    using TaskPtr = std::shared_ptr<T>;
    using Callback = MulticastCallback<TaskPtr>;

    // One task at a time, every task run whatever happens.
    TaskQueue() : TaskQueue(1, TaskQueueMode::RunAll) {}
    // `maxThreads` below 1 means 1.
    TaskQueue(int maxThreads, TaskQueueMode mode) : _maxThreads(maxThreads > 1 ? maxThreads : 1), _mode(mode) {}

    // The queue's handlers point at it, so it cannot be copied or moved.
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // A queue that goes away takes its handlers off the running tasks and stops them,
    // so no task calls back into freed memory. No callback is raised.
    virtual ~TaskQueue() {
        *_alive = false;
        // A destructor must not throw; a task's failing Stop is reported.
        eng::LogIfThrows([this] { StopAndForgetRunning(); }, nullptr, "a task's Stop");
    }

    // Raised when the queue finishes: null when it ran dry, the task in StopOnComplete.
    Callback& Complete() { return _complete; }
    // Raised with the failed task in mode StopOnError.
    Callback& Error() { return _error; }

    // Appends `task` and pumps the queue; returns the task.
    virtual TaskPtr Add(TaskPtr task) {
        CheckNewTask(task);
        _queuedTasks.push_back(task);
        CheckQueue();
        return task;
    }

    // Puts `task` at the head of the waiting tasks and pumps the queue; returns the task.
    virtual TaskPtr AddFront(TaskPtr task) {
        CheckNewTask(task);
        _queuedTasks.insert(_queuedTasks.begin(), task);
        CheckQueue();
        return task;
    }

    // A queued task is dropped quietly; a running one loses the queue's handlers, is
    // stopped, and makes room for the next. A task the queue does not hold is ignored.
    void Remove(const TaskPtr& task) {
        if (!task) throw eng::ArgumentNullException("task");
        auto queued = std::find(_queuedTasks.begin(), _queuedTasks.end(), task);
        if (queued != _queuedTasks.end()) {
            _queuedTasks.erase(queued);
            return;
        }
        const int index = IndexOfRunning(task.get());
        if (index < 0) return;
        TaskPtr running = ForgetRunningAt(index);
        const auto alive = _alive;
        running->Stop();
        if (*alive) CheckQueue();
    }

    // Lets the queue start tasks; a queue with nothing to do completes at once.
    void Start() {
        if (_running) return;
        _running = true;
        CheckQueue();
    }

    // Starts nothing new. Running tasks go on and their results are still handled, but
    // in modes RunAll and StopOnError no Complete is raised until the queue is started again.
    void Stop() { _running = false; }

    // Stops and forgets the running tasks without any callback, then stops the queue.
    // Queued tasks stay queued.
    void StopImmediately() {
        // Idle first: a task's Stop that adds to this queue must not start anything.
        _running = false;
        StopAndForgetRunning();
    }

    // Forgets every queued task and stops and forgets every running one, without any
    // callback. Whether the queue is started does not change.
    void Clear() {
        _queuedTasks.clear();
        StopAndForgetRunning();
    }

    // Copies of the running tasks, and of running followed by queued tasks, in start order.
    std::vector<TaskPtr> GetRunningTasks() const { return _runningTasks; }
    std::vector<TaskPtr> GetAllTasks() const {
        std::vector<TaskPtr> all = _runningTasks;
        all.insert(all.end(), _queuedTasks.begin(), _queuedTasks.end());
        return all;
    }
    // Start ticks of the running tasks (TickCount31), index for index with GetRunningTasks.
    const std::vector<std::int32_t>& GetRunningTasksTimeStart() const { return _runningTasksTimeStart; }

    int TaskCount() const { return RunningTasks() + QueuedTasks(); }
    int RunningTasks() const { return static_cast<int>(_runningTasks.size()); }
    int QueuedTasks() const { return static_cast<int>(_queuedTasks.size()); }
    bool IsRunning() const { return _running; }
    int MaxThreads() const { return _maxThreads; }
    TaskQueueMode Mode() const { return _mode; }

protected:
    // A running task has completed: forget it, then stop (StopOnComplete) or pump.
    virtual void OnTaskComplete(TaskPtr task) {
        const int index = IndexOfRunning(task.get());
        if (index < 0) return;  // a late report from a task the queue has let go
        ForgetRunningAt(index);
        if (_mode == TaskQueueMode::StopOnComplete) {
            const auto alive = _alive;
            StopImmediately();
            if (*alive) _complete.Invoke(task);
            return;
        }
        CheckQueue();
    }

    // A running task has failed: forget it, then stop (StopOnError) or pump. In the other
    // modes a failure is silent at queue level.
    void OnTaskError(TaskPtr task) {
        const int index = IndexOfRunning(task.get());
        if (index < 0) return;
        ForgetRunningAt(index);
        if (_mode == TaskQueueMode::StopOnError) {
            const auto alive = _alive;
            StopImmediately();
            if (*alive) _error.Invoke(task);
            return;
        }
        CheckQueue();
    }

    // Whether `task` is one of the running tasks.
    bool IsRunningTask(const T* task) const { return IndexOfRunning(task) >= 0; }

    // False once the queue is destroyed: a derived queue copies it before raising its own
    // callbacks and checks it before touching itself again.
    std::shared_ptr<const bool> AliveToken() const { return _alive; }

    // For computed views in derived queues, without copying.
    const std::vector<TaskPtr>& RunningTaskList() const { return _runningTasks; }
    const std::vector<TaskPtr>& QueuedTaskList() const { return _queuedTasks; }

private:
    struct Handlers {
        CallbackHandle complete;
        CallbackHandle error;
    };

    // The pump. A task may finish inside its Start, so StartNextTask can re-enter here;
    // an inner pass that finishes the queue clears _running and the outer pass ends quietly.
    // A handler of that inner pass may even destroy the queue, which the outer pass notices.
    void CheckQueue() {
        const auto alive = _alive;
        while (_running) {
            if (!_queuedTasks.empty() && RunningTasks() < _maxThreads) {
                StartNextTask();
                if (!*alive) return;
                continue;
            }
            if (_runningTasks.empty()) {
                _running = false;
                _complete.Invoke(nullptr);  // may destroy the queue: nothing after this
            }
            return;
        }
    }

    void StartNextTask() {
        if (!_running || _queuedTasks.empty()) return;
        TaskPtr task = _queuedTasks.front();
        _queuedTasks.erase(_queuedTasks.begin());
        Handlers handlers{task->Complete().Add([this](TaskPtr t) { OnTaskComplete(std::move(t)); }),
                          task->Error().Add([this](TaskPtr t) { OnTaskError(std::move(t)); })};
        _runningTasks.push_back(task);
        _runningTasksTimeStart.push_back(TickCount31());
        _runningTaskHandlers.push_back(handlers);
        const auto alive = _alive;
        // A task that throws from Start has failed; the queue must not wait for it forever.
        if (!eng::LogIfThrows([&] { task->Start(); }, nullptr, "a task's Start") && *alive) OnTaskError(task);
    }

    void CheckNewTask(const TaskPtr& task) const {
        if (!task) throw eng::ArgumentNullException("task");
        // A task in the list twice would get the queue's handlers twice and report twice.
        if (IndexOfRunning(task.get()) >= 0 ||
            std::find(_queuedTasks.begin(), _queuedTasks.end(), task) != _queuedTasks.end()) {
            throw eng::InvalidOperationException(
                "The task is already in this queue: wait until it has finished, or add a new task object");
        }
    }

    int IndexOfRunning(const T* task) const {
        for (std::size_t i = 0; i < _runningTasks.size(); ++i) {
            if (_runningTasks[i].get() == task) return static_cast<int>(i);
        }
        return -1;
    }

    static void Detach(T& task, const Handlers& handlers) {
        task.Complete().Remove(handlers.complete);
        task.Error().Remove(handlers.error);
    }

    // Takes the running task at `index` out of the three parallel lists and off the
    // queue's handlers; returns it.
    TaskPtr ForgetRunningAt(int index) {
        const auto at = static_cast<std::size_t>(index);
        TaskPtr task = _runningTasks[at];
        Detach(*task, _runningTaskHandlers[at]);
        _runningTasks.erase(_runningTasks.begin() + index);
        _runningTasksTimeStart.erase(_runningTasksTimeStart.begin() + index);
        _runningTaskHandlers.erase(_runningTaskHandlers.begin() + index);
        return task;
    }

    // Empties the running lists first and detaches every task before stopping any, so a
    // Stop that re-enters the queue or throws leaves nothing pointing at it.
    void StopAndForgetRunning() {
        auto tasks = std::exchange(_runningTasks, {});
        auto handlers = std::exchange(_runningTaskHandlers, {});
        _runningTasksTimeStart.clear();
        for (std::size_t i = 0; i < tasks.size(); ++i) Detach(*tasks[i], handlers[i]);
        std::exception_ptr firstFailure;
        for (auto& task : tasks) {
            try {
                task->Stop();
            } catch (...) {
                if (!firstFailure) firstFailure = std::current_exception();
            }
        }
        if (firstFailure) std::rethrow_exception(firstFailure);
    }

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Callback _complete;
    Callback _error;
    std::vector<TaskPtr> _queuedTasks;
    std::vector<TaskPtr> _runningTasks;
    std::vector<std::int32_t> _runningTasksTimeStart;
    std::vector<Handlers> _runningTaskHandlers;  // index for index with _runningTasks
    bool _running = false;
    int _maxThreads;
    TaskQueueMode _mode;
};

}  // namespace Nimbrel::Common
