/*
 * Runs the start-up tasks and shows how far they have come, then fades into the game or stays with
 * a failure text. Start fills and starts the queue; Update turns its weights and progress into the
 * fill and the status each frame. A fill of 1 sets off the hand-over, while the queue's own
 * Complete signal is only logged. A task error and StopQueue go straight to QueueComplete, which
 * drops the queue, so code that can run afterwards tests _queue first.
 */
#include "startup/loading_screen.h"

#include <algorithm>
#include <typeinfo>

#include "core/modules.h"
#include "engine/async/awaiters.h"
#include "engine/localization/localization.h"
#include "engine/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/type_name.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "contracts/gui/c_gui.h"
#include "startup/fill_crawl.h"
#include "startup/register_managers_task.h"
#include "startup/scene_loading_task.h"
#include "utils/broadcaster.h"
#include "utils/broadcaster_event_codes.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::HyperCasualTemplate::Initialization {

using Nimbrel::Common::TaskQueueMode;
using Nimbrel::Utils::NimbrelLog;

namespace {

constexpr const char* kType = "LoadingScreen";
constexpr float kFadeInSeconds = 1;
constexpr int kLoadingSceneBuildIndex = 0;

// An unset reference is a screen built without that piece (a test, a tool): nothing to report.
template <class T>
T* Piece(const Nimbrel::Gui::ComponentRef<T>& ref, const eng::SceneObject& owner, const char* field) {
    return ref.IsSet() ? ref.Resolve(owner, kType, field) : nullptr;
}

}  // namespace

float LoadingScreen::LoadingProgress() const {
    // Tested before the queue, which is gone by then; otherwise a finished load would read as 0.
    if (_isLoadingComplete) return 1;
    if (!_queue) return 0;
    return std::max(0.0f, _queue->ProgressCurrentTasks());
}

std::string LoadingScreen::LoadingText() const {
    if (!_queue) return {};
    return _queue->LoadingText().value_or("");
}

float LoadingScreen::ShareFinishedWith(int weightLeft) const {
    if (_maxTaskWeight <= 0) return 1;  // nothing to load counts as all of it loaded
    return _startAt + (1 - _startAt) * static_cast<float>(_maxTaskWeight - weightLeft) /
                          static_cast<float>(_maxTaskWeight);
}

// Not a plain query: it also stores the share in both queue progress members.
float LoadingScreen::GetProgress(int weight) {
    _queueProgressNormalized = ShareFinishedWith(weight);
    _queueProgress = _queueProgressNormalized;
    return _queueProgressNormalized;
}

void LoadingScreen::Start() {
    FitBackground();
    _loadingTextDefaultLocale = kDefaultTerm;
    _queue = std::make_unique<LoadingQueue>(1, TaskQueueMode::StopOnError);
    _onTaskDone = _queue->TaskDone().Add([this](const std::shared_ptr<ILoadingTask>& t) { QueueOnTaskDone(t); });
    _queue->Add(std::make_shared<SceneLoadingTask>(prodSceneName));
    _queue->Add(std::make_shared<RegisterManagersTask>());
    _onComplete = _queue->Complete().Add([this](const std::shared_ptr<ILoadingTask>& t) { OnQueueComplete(t); });
    _onError = _queue->Error().Add([this](const std::shared_ptr<ILoadingTask>& t) { OnQueueError(t); });
    _startAt = 0;
    // Taken once all tasks are added and before any has run, since every later share is measured
    // against this total.
    _maxTaskWeight = _queue->Weight();
    SetFill(_startAt);
    ShowStatus(_loadingTextDefaultLocale);
    // Comes last because a task may report before its Start returns, and by then the handlers and
    // the total weight must be in place.
    _queue->Start();
}

void LoadingScreen::FitBackground() {
    eng::RectTransform* rect = Piece(background, GameObject(), "background");
    if (rect == nullptr) return;
    auto* image = rect->GameObject().GetComponent<eng::ui::Image>();
    auto* ui = eng::ui::UiSystem::TryCurrent();
    // Remembered even if the fit fails below, so that Update does not try again, and warn again,
    // on every frame.
    if (ui != nullptr) _fittedScreen = ui->ScreenSize();
    if (image == nullptr || image->Sprite().empty() || ui == nullptr) {
        eng::Log::Warning(std::string(kType) + " on '" + GameObject().Name() +
                          "': the background has no picture to fit; it keeps its authored size");
        return;
    }
    const auto texture = ui->SpriteSize(image->Sprite());
    if (!texture || texture->height <= 0) return;  // the sprite cache has reported why
    // The screen height in the canvas's own units: on a canvas scaled to the screen, screen
    // pixels would make the picture too narrow (or too wide) by the scale factor.
    const eng::render::Size screen = _fittedScreen;
    const auto* canvas = rect->GameObject().GetComponentInParent<eng::ui::Canvas>();
    const float scale = canvas != nullptr ? canvas->ScaleFactorFor(screen) : 1.0f;
    const float height = static_cast<float>(screen.height) / (scale > 0 ? scale : 1.0f);
    glm::vec2 size = rect->SizeDelta();
    // The height decides the width: a screen 1080 pixels high at scale 1.5 is 720 units, so a 1000
    // by 500 picture becomes 720 / 500 * 1000 = 1440 units wide.
    size.x = height / static_cast<float>(texture->height) * static_cast<float>(texture->width);
    rect->SetSizeDelta(size);
}

void LoadingScreen::Update() {
    // A window the player resizes keeps the picture in proportion.
    if (auto* ui = eng::ui::UiSystem::TryCurrent(); ui != nullptr && ui->ScreenSize() != _fittedScreen) FitBackground();
    // The exact comparison can hold: with no weight left and _startAt 0 the share is exactly 1,
    // and SetFill cuts off anything above.
    if (_fill == 1.0f) {
        if (!_isLoadingComplete) QueueComplete();
        return;
    }
    if (!_queue) return;  // completed short of a full bar (an error): nothing more to show

    const float p = _queue->ProgressCurrentTasks();
    const float s = GetProgress(_queue->Weight());
    // Starts as the present fill, so that while no task reports progress the SetFill below leaves
    // the crawl's value alone.
    float fallback = _fill;
    // True when finished weight has grown, so the segment between _progressCurrent and
    // _progressNext is set once per step. With weights 3 and 1, finishing the first gives 0.75 to
    // 1, and a progress of 0.5 in the second then shows 0.875.
    if (s > _progressCurrent) {
        _progressCurrent = s;
        _progressNext = ShareFinishedWith(_queue->WeightQueued());
        if (p < 0) {
            // The running tasks get their part of the total crawl time: weight 1 of 4 with a total
            // of 8 seconds crawls for 2.
            const float duration = fakeProgressAnimationTotalTime *
                                   static_cast<float>(_queue->Weight() - _queue->WeightQueued()) /
                                   static_cast<float>(std::max(_maxTaskWeight, 1));
            StartCrawl(_progressCurrent, _progressNext, duration);
        }
        fallback = _progressCurrent;
    }
    SetFill(p >= 0 ? _progressCurrent + p * (_progressNext - _progressCurrent) : fallback);
    const auto term = _queue->LoadingText();
    ShowStatus(term.value_or(_loadingTextDefaultLocale));
}

void LoadingScreen::StartCrawl(float from, float to, float duration) {
    // The previous crawl has to stop first, or two routines would write the fill in the same
    // frames.
    _fakeProgressAnimation.Dispose();
    _fakeProgressAnimation = eng::async::StartRoutine(
        CrawlFill([this](float v) { SetFill(v); }, from, to, duration), "LoadingScreen crawl");
}

void LoadingScreen::SetFill(float value) {
    // Kept even when there is no bar image, because Update relies on this value to notice the end.
    _fill = std::clamp(value, 0.0f, 1.0f);
    if (eng::ui::Image* bar = Piece(progressValue, GameObject(), "progressValue")) bar->SetFillAmount(_fill);
}

void LoadingScreen::ShowNotice(std::string term) {
    _noticeTerm = std::move(term);
    // Asking again for the present term lets the notice replace it at once. Before the first
    // status there is nothing to replace, and the next ShowStatus picks the notice up.
    if (!_statusTerm.empty()) ShowStatus(_statusTerm);
}

void LoadingScreen::ShowStatus(const std::string& asked) {
    // A notice stands in for any ordinary status but never hides the failure text.
    const std::string& term = _noticeTerm.empty() || asked == kFailedTerm ? asked : _noticeTerm;
    if (term == _statusTerm) return;  // translate once per change, not every frame
    _statusTerm = term;
    if (eng::ui::Label* label = Piece(loadingText, GameObject(), "loadingText")) {
        // Without a translation source the term itself is shown.
        label->SetText(_texts != nullptr ? _texts->Translate(term) : term);
    }
}

void LoadingScreen::ShowFailure() {
    ShowStatus(kFailedTerm);
    if (_failureReason.empty()) return;
    if (eng::ui::Label* label = Piece(loadingText, GameObject(), "loadingText")) {
        // Added after ShowStatus has set the failure text, which would otherwise overwrite the
        // reason.
        label->SetText(label->Text() + "\n" + _failureReason);
    }
}

// Ends the load early through the same path as a full bar, so with no failure recorded and a GUI
// present it still fades into the game. Once the queue is gone there is nothing to stop.
void LoadingScreen::StopQueue() {
    _isLoadingComplete = false;
    if (!_queue) return;
    _queue->StopImmediately();
    _queue->Clear();
    QueueComplete();
}

void LoadingScreen::QueueOnTaskDone(const std::shared_ptr<ILoadingTask>& task) {
    // A plain pointer: typeid of a smart pointer's operator* counts as an evaluated call.
    const ILoadingTask* done = task.get();
    NimbrelLog::Log("QueueOnTaskDone " + (done ? eng::TypeName(typeid(*done)) : std::string("(none)")));
}

void LoadingScreen::OnQueueComplete(const std::shared_ptr<ILoadingTask>&) { NimbrelLog::Log("OnQueueComplete"); }

void LoadingScreen::OnQueueError(const std::shared_ptr<ILoadingTask>& task) {
    _isLoadingComplete = false;
    // Handing over after a failed task would leave the player in a game that never started.
    _failed = true;
    _failureReason = task ? task->ErrorMsg().value_or("") : "";
    // Reads _failed and _failureReason to choose its branch, so both are set before this call.
    QueueComplete();
}

// The handlers capture this screen, so they are removed before the queue is released. A repeated
// call does nothing, which lets OnDestroy follow QueueComplete.
void LoadingScreen::DetachQueue() {
    if (!_queue) return;
    _queue->Complete().Remove(_onComplete);
    _queue->Error().Remove(_onError);
    _queue->TaskDone().Remove(_onTaskDone);
    _queue.reset();
}

void LoadingScreen::QueueComplete() {
    // Set before any branch returns, so Update does not come back here on the next frame with a
    // full bar.
    _isLoadingComplete = true;
    DetachQueue();
    if (_failed) {
        eng::Log::Error(std::string(kType) + ": the start-up failed (" +
                        (_failureReason.empty() ? std::string("a loading task failed") : _failureReason) +
                        "), so the failure stays on screen instead of handing over; see the errors above for why");
        ShowFailure();
        return;
    }
    auto gui = Corvane::Common::Modules::Modules::All().Resolve<Nimbrel::Gui::CGUI>();
    if (!gui) {
        // Only an early failure gets here (the managers task waits for CGUI): with no GUI to
        // fade to, the loading screen stays and says so instead of unloading into nothing.
        eng::Log::Error(std::string(kType) + ": loading ended before the GUI manager registered CGUI, so there "
                        "is nothing to hand over to; see the errors above for why the game scene did not load");
        ShowFailure();
        return;
    }
    // The callback captures nothing, so it does not need this screen to be alive when it runs.
    gui->DoFadeIn.Execute({kFadeInSeconds, [] {
                               Nimbrel::Utils::Broadcaster::Instance().Invoke(
                                   Nimbrel::Utils::BroadcasterEventCodes::LoadingQueueFinished);
                               // Requested after the broadcast, so the event goes out before the
                               // loading scene starts to unload.
                               eng::SceneManager::UnloadSceneAsync(kLoadingSceneBuildIndex);
                           }});
}

void LoadingScreen::OnDestroy() {
    // The crawl's callback writes to this object, so it must not run on after the screen is
    // destroyed.
    _fakeProgressAnimation.Dispose();
    DetachQueue();
}

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
