#pragma once
// The first start-up task: loads the game scene next to the loading scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/rx/composite_disposable.h"
#include "startup/i_loading_task.h"

namespace eng {
class AsyncOperation;
}

namespace Nimbrel::HyperCasualTemplate::Initialization {

// Loads one scene additively (next to the scenes already loaded). A per-frame routine
// watches the load: the engine parks a held-back load at progress 0.9, and the routine
// then lets it activate, so the scene only appears once it is fully loaded. Completes
// when the scene is active; fails with ErrorMsg "Can't load scene: <name>" when it
// cannot be loaded. Needs a running engine.
//
// Stop (or destroying the task) ends the routine and the task's interest in the load;
// the engine's load itself is not cancelled, and the task reports nothing afterwards.
class SceneLoadingTask : public ILoadingTask {
public:
    // `sceneName`: the scene to load, as listed in the content's scene list.
    explicit SceneLoadingTask(std::string sceneName);
    ~SceneLoadingTask() override = default;
    SceneLoadingTask(const SceneLoadingTask&) = delete;
    SceneLoadingTask& operator=(const SceneLoadingTask&) = delete;

    Callback& Complete() override { return _complete; }
    Callback& Error() override { return _error; }

    // Begins the load at once; a scene that cannot be loaded at all fails inside this
    // call. Starting a task that is already loading is misuse.
    void Start() override;
    void Stop() override;

    std::int32_t Weight() const override { return 1; }
    std::optional<std::string> ErrorMsg() const override { return _errorMsg; }
    std::string ErrorCode() const override { return "SLT"; }
    // The load's progress in 0..1; 0 before the load has begun.
    float Progress() const override;
    std::optional<std::string> LoadingText() const override { return "STR_LOADING_SCENE"; }
    bool SendLoadingEvent() const override { return _sendLoadingEvent; }
    void SetSendLoadingEvent(bool value) override { _sendLoadingEvent = value; }

    const std::string& SceneName() const { return _loadingSceneName; }
    // The engine's load operation; null before the load has begun.
    const std::shared_ptr<eng::AsyncOperation>& AsyncLoader() const { return _asyncLoader; }

private:
    // Begins the engine's load and attaches OnSceneLoaded; returns the operation.
    std::shared_ptr<eng::AsyncOperation> BeginLoad();
    void OnSceneLoaded(eng::AsyncOperation* operation);
    void Fail();

    bool _sendLoadingEvent = false;
    std::optional<std::string> _errorMsg;
    Callback _complete;
    Callback _error;
    std::shared_ptr<eng::AsyncOperation> _asyncLoader;
    std::string _loadingSceneName;
    bool _loading = false;
    // The per-frame routine and the subscription to the load's end.
    eng::rx::CompositeDisposable _lifetimeDisposables;
};

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
