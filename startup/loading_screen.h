#pragma once
// The loading scene's screen: runs the start-up queue (load the game scene, then wait for
// the managers' contracts), draws its progress as a bar and a translated status line, and
// hands over to the game with a fade once the bar is full.
#include <memory>
#include <string>

#include "engine/async/routine.h"
#include "engine/component.h"
#include "engine/render/geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "utils/component_ref.h"
#include "startup/loading_queue.h"
#include "startup/multicast_callback.h"

namespace eng {
class Localization;
}

namespace Nimbrel::HyperCasualTemplate::Initialization {

// Lifecycle: Start (the loading scene's first frame) fits the background to the screen
// height (again whenever the screen's size changes), builds the queue (one task at a time, stop at the first error) with the scene
// task and the managers task, and starts it. Update moves the bar while its fill is below
// exactly 1; the frame after it reaches 1 the screen completes once: the queue is dropped,
// CGUI.DoFadeIn runs for 1 s, and when the fade is done LoadingQueueFinished is raised and
// the loading scene (build index 0) is unloaded. A task error completes the screen at once
// without handing over: the start-up has failed, so the screen stays, showing kFailedTerm
// and under it the failed task's ErrorMsg, and nothing is announced. OnDestroy stops the
// crawl and drops the queue.
//
// The bar value while loading: with W the total weight at the start, the weight still to
// finish w and the share finished GetProgress(w), a running task that reports progress p
// fills its own share of the bar by p; tasks that report none let the bar crawl across
// their share over fakeProgressAnimationTotalTime × (their weight ÷ W) seconds.
class LoadingScreen : public eng::Behaviour {
public:
    // Shown while no running task names a status term of its own.
    static constexpr const char* kDefaultTerm = "STR_LOADING_DEFAULT";
    // Shown instead of handing over when a task failed or loading ended before the GUI
    // manager registered.
    static constexpr const char* kFailedTerm = "STR_LOADING_FAILED";
    static constexpr float kDefaultCrawlTime = 40;

    // ---- Authored (content fields prodSceneName, background, progressValue, loadingText,
    // fakeProgressAnimationTotalTime; paths below the screen's object) ----
    std::string prodSceneName;
    float fakeProgressAnimationTotalTime = kDefaultCrawlTime;
    Nimbrel::Gui::ComponentRef<eng::RectTransform> background{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Image> progressValue{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Label> loadingText{Nimbrel::Gui::ComponentRefUnset::IsNone};

    // Where the status terms are translated; without one the status shows the term itself.
    // The service must outlive the screen.
    void SetLocalization(const eng::Localization* texts) { _texts = texts; }
    // News the player must see at start (the save was damaged and replaced): `term` takes
    // the status line's place for the rest of loading; only kFailedTerm still wins over it.
    void ShowNotice(std::string term);

    // 1 once loading is complete; else the queue's ProgressCurrentTasks, at least 0; 0
    // without a queue.
    float LoadingProgress() const;
    // The running task's status term, or "" without a queue or a term.
    std::string LoadingText() const;
    // The bar value at which `weight` units of task weight are still outstanding; also
    // kept as the last finished share.
    float GetProgress(int weight);
    // Abandons loading: stops and empties the queue, then completes the screen as a
    // finished load does. The game itself never calls it.
    void StopQueue();

    // The bar's fill (0..1), also without a bar image to show it.
    float Fill() const { return _fill; }
    bool IsLoadingComplete() const { return _isLoadingComplete; }
    // The term behind the status line now.
    const std::string& StatusTerm() const { return _statusTerm; }
    // Null once the screen has completed.
    LoadingQueue* Queue() const { return _queue.get(); }
    // Whether a crawl is moving the bar now.
    bool IsCrawling() const { return _fakeProgressAnimation.Running(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FitBackground();
    void QueueOnTaskDone(const std::shared_ptr<ILoadingTask>& task);
    void OnQueueComplete(const std::shared_ptr<ILoadingTask>& task);
    void OnQueueError(const std::shared_ptr<ILoadingTask>& task);
    void QueueComplete();
    void DetachQueue();
    float ShareFinishedWith(int weightLeft) const;
    void StartCrawl(float from, float to, float duration);
    void SetFill(float value);
    void ShowStatus(const std::string& term);
    void ShowFailure();

    const eng::Localization* _texts = nullptr;
    std::unique_ptr<LoadingQueue> _queue;
    Nimbrel::Common::CallbackHandle _onTaskDone, _onComplete, _onError;
    int _maxTaskWeight = 0;
    float _startAt = 0;
    float _queueProgress = 0;
    float _queueProgressNormalized = 0;
    float _progressCurrent = -1;
    float _progressNext = 0;
    float _fill = 0;
    std::string _loadingTextDefaultLocale;
    std::string _statusTerm;
    std::string _noticeTerm;
    bool _isLoadingComplete = false;
    bool _failed = false;        // a task failed: the screen stays instead of handing over
    std::string _failureReason;  // that task's ErrorMsg, shown under the failure text
    eng::async::Routine _fakeProgressAnimation;
    eng::render::Size _fittedScreen;  // the screen the background was last fitted to
};

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
