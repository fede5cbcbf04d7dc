/*
 * Queues the game scene's loading and then the managers' registration, and turns the queue's
 * callbacks into a state and a sum of finished weights. Report writes both to the overlay: at
 * Start, on each frame while running, and once more from the callback that ends the run.
 */
#include "app/startup_progress.h"

#include <algorithm>
#include <cmath>

#include "app/boot.h"
#include "app/game_services.h"
#include "engine/localization/localization.h"
#include "engine/log.h"
#include "engine/render/debug_overlay.h"
#include "startup/register_managers_task.h"
#include "startup/scene_loading_task.h"

namespace duelwise {

using Nimbrel::Common::TaskQueueMode;
using Nimbrel::HyperCasualTemplate::Initialization::ILoadingTask;
using Nimbrel::HyperCasualTemplate::Initialization::LoadingQueue;
using Nimbrel::HyperCasualTemplate::Initialization::RegisterManagersTask;
using Nimbrel::HyperCasualTemplate::Initialization::SceneLoadingTask;

StartupProgress::StartupProgress(eng::render::DebugOverlay& overlay, std::string gameSceneName)
    : _overlay(overlay), _gameScene(std::move(gameSceneName)) {}

void StartupProgress::Start() {
    _queue = std::make_unique<LoadingQueue>(1, TaskQueueMode::StopOnError);
    _queue->TaskDone().Add([this](const std::shared_ptr<ILoadingTask>& task) {
        if (task) _doneWeight += task->Weight();
    });
    _queue->Complete().Add([this](const std::shared_ptr<ILoadingTask>&) {
        _state = State::Finished;
        Report();
    });
    _queue->Error().Add([this](const std::shared_ptr<ILoadingTask>& task) {
        _state = State::Failed;
        eng::Log::Error("Start-up failed (" + task->ErrorCode() + "): " + task->ErrorMsg().value_or("no message"));
        Report();
    });
    _queue->Add(std::make_shared<SceneLoadingTask>(_gameScene));
    _queue->Add(std::make_shared<RegisterManagersTask>());
    // Taken before the queue starts, while both tasks are still waiting in it, as the fixed
    // divisor for Progress.
    _totalWeight = _queue->Weight();
    _queue->Start();
    Report();
}

void StartupProgress::Update() {
    // The Complete and Error callbacks have already reported the outcome, so it stays on the
    // overlay unchanged.
    if (_state == State::Running) Report();
}

void StartupProgress::OnDestroy() {
    // The queue goes first because its callbacks hold this component and write to the overlay
    // lines cleared next.
    _queue.reset();
    _overlay.ClearLine(kStartupOverlayKey);
    _overlay.ClearProgress(kStartupOverlayKey);
}

float StartupProgress::Progress() const {
    // Finished is 1 whatever the weights add up to; otherwise a total of 0, as before Start, gives
    // 0 and avoids the division.
    if (_state == State::Finished || _totalWeight <= 0) return _state == State::Finished ? 1.0f : 0.0f;
    float running = 0;
    if (_queue) {
        const float current = _queue->ProgressCurrentTasks();
        if (current > 0) running = current * static_cast<float>(_queue->WeightRunning());
    }
    // With a total of 4, 1 done and a running task of weight 2 at 0.5, this is (1 + 1) / 4 = 0.5.
    return std::clamp((static_cast<float>(_doneWeight) + running) / static_cast<float>(_totalWeight), 0.0f, 1.0f);
}

void StartupProgress::Report() {
    switch (_state) {
        case State::Finished: _status = "ready"; break;
        case State::Failed: _status = "failed (see the log)"; break;
        case State::Running: {
            const auto term = _queue ? _queue->LoadingText() : std::nullopt;
            _term = term.value_or(kDefaultTerm);
            // The services may not exist this early; the untranslated term is shown until they do.
            auto* services = GameServices::TryCurrent();
            _status = services ? services->Texts().Translate(_term) : _term;
            break;
        }
    }
    const int percent = static_cast<int>(std::lround(Progress() * 100.0f));
    _overlay.SetLine(kStartupOverlayKey, "Start-up " + std::to_string(percent) + "%  " + _status);
    _overlay.SetProgress(kStartupOverlayKey, Progress());
}

}  // namespace duelwise
