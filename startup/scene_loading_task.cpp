#include "startup/scene_loading_task.h"

#include <exception>
#include <utility>

#include "engine/async/awaiters.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/rx/disposable.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene_manager.h"

namespace Nimbrel::HyperCasualTemplate::Initialization {

SceneLoadingTask::SceneLoadingTask(std::string sceneName) : _loadingSceneName(std::move(sceneName)) {}

float SceneLoadingTask::Progress() const { return _asyncLoader ? _asyncLoader->Progress() : 0.0f; }

void SceneLoadingTask::Start() {
    if (_loading) {
        throw eng::InvalidOperationException("The task loading scene '" + _loadingSceneName +
                                             "' is already running: Stop it before starting it again");
    }
    // Held for the whole call: the load may fail inside it, and a handler may drop the
    // last owner of the task.
    const auto keepAlive = Self();
    _loading = true;
    _errorMsg.reset();
    _asyncLoader.reset();
    // `task` is a raw pointer on purpose: the task owns the routine (through the bag) and
    // its Stop or destruction cancels it. After BeginLoad the routine touches only the
    // operation, because a report inside BeginLoad may have freed the task.
    auto routine = eng::async::StartRoutine(
        [](SceneLoadingTask* task) -> eng::async::Task<> {
            const auto operation = task->BeginLoad();
            while (operation && !operation->HasEnded()) {
                // A held-back load waits at exactly 0.9: everything is loaded but the activation.
                if (operation->Progress() == 0.9f) operation->SetAllowSceneActivation(true);
                co_await eng::async::NextFrame();
            }
        }(this),
        "SceneLoadingTask " + _loadingSceneName);
    if (_loading) _lifetimeDisposables.Add(routine);  // not when it has already reported
}

void SceneLoadingTask::Stop() {
    _loading = false;
    _lifetimeDisposables.Clear();
}

std::shared_ptr<eng::AsyncOperation> SceneLoadingTask::BeginLoad() {
    std::shared_ptr<eng::AsyncOperation> operation;
    try {
        operation = eng::SceneManager::LoadSceneAsync(_loadingSceneName, eng::LoadSceneMode::Additive);
    } catch (const std::exception& e) {
        // Reported like a load that fails later, so the queue hears of it.
        eng::Log::Exception(e);
    }
    if (!operation) {
        Fail();
        return nullptr;
    }
    _asyncLoader = operation;
    operation->SetAllowSceneActivation(false);
    // The slot is in the bag before subscribing: a load that has already ended reports
    // inside Subscribe, clears the bag, and the slot then drops the subscription at once.
    auto slot = std::make_shared<eng::rx::SingleAssignmentDisposable>();
    _lifetimeDisposables.Add(eng::rx::Disposable(slot));
    slot->Set(operation->Completed().Subscribe([this](eng::AsyncOperation* const& ended) { OnSceneLoaded(ended); }));
    return operation;
}

void SceneLoadingTask::OnSceneLoaded(eng::AsyncOperation* operation) {
    // Detach and end the routine before reporting, so a handler that starts this task
    // again keeps its new routine.
    _loading = false;
    _lifetimeDisposables.Clear();
    if (operation != nullptr && operation->IsDone()) {
        const auto self = weak_from_this().lock();  // a handler may drop the last owner
        _complete.Invoke(self);
        return;
    }
    Fail();  // the engine has already logged why, naming the file and field at fault
}

void SceneLoadingTask::Fail() {
    _loading = false;
    _lifetimeDisposables.Clear();
    _errorMsg = "Can't load scene: " + _loadingSceneName;
    const auto self = weak_from_this().lock();
    _error.Invoke(self);
}

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
