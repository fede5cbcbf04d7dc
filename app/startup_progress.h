#pragma once
// Runs the start-up queue from the loading scene and shows its progress on the debug
// overlay: load the game scene additively, then wait for the managers' contracts.
#include <memory>
#include <string>

#include "engine/component.h"
#include "startup/loading_queue.h"

namespace eng::render {
class DebugOverlay;
}

namespace duelwise {

// Lifecycle: Start builds the queue (one task at a time, stopping at the first error)
// and starts it; Update reports the overall progress; OnDestroy drops the queue, which
// stops its tasks. The overlay must outlive the component.
class StartupProgress : public eng::Behaviour {
public:
    enum class State { Running, Finished, Failed };

    StartupProgress(eng::render::DebugOverlay& overlay, std::string gameSceneName);

    State CurrentState() const { return _state; }
    // 0..1 over the whole queue: finished tasks by weight plus the running task's share.
    float Progress() const;
    // The translated status of the running task, or the outcome ("ready", "failed …").
    const std::string& StatusLine() const { return _status; }
    // The localization term behind the status while running (e.g. "STR_LOADING_SCENE").
    const std::string& StatusTerm() const { return _term; }
    // Shown while no running task names a term of its own.
    static constexpr const char* kDefaultTerm = "STR_LOADING_DEFAULT";
    Nimbrel::HyperCasualTemplate::Initialization::LoadingQueue* Queue() const { return _queue.get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Report();

    eng::render::DebugOverlay& _overlay;
    std::string _gameScene;
    std::unique_ptr<Nimbrel::HyperCasualTemplate::Initialization::LoadingQueue> _queue;
    int _totalWeight = 0;
    int _doneWeight = 0;
    State _state = State::Running;
    std::string _status;
    std::string _term;
};

}  // namespace duelwise
