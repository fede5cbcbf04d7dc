#pragma once
// The controller every screen, panel and dialog of the game derives from: its life from
// the GUI pool through a show to its close, the five kinds of open and close animation,
// its sorting as a dialog, and the back key. Concrete screens override Init only.
//
// Lifecycle of one instance (tested in tests/gui):
//   1. made by the GUI pool (prefilled): its first enable only marks it as made; its first
//      update may find its gentle animation;
//   2. every show takes it from the pool: the enable runs Init() (its asynchronous part
//      may finish after the next steps);
//   3. the manager calls AnimateOpen(), then SetEnvironment and Setup(mode);
//   4. while open it may be hidden and shown again any number of times; the manager's
//      un-hide replays AnimateOpen();
//   5. close: AnimateClose() marks it closing; when OnClose runs the manager calls
//      Dispose() and returns it to the pool (or only deactivates it with
//      DontDestroyWhenClose); the disable clears both bags and stops Init if it is
//      still waiting.
// An instance first made by a show never runs Init for that show: prefill the pool.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/content/field_reader.h"
#include "engine/object.h"
#include "engine/rx/composite_disposable.h"
#include "utils/component_ref.h"
#include "gui/gui_controller_base.h"
#include "gui/gui_popup_tweener.h"
#include "utils/gentle_animation.h"

namespace Nimbrel::Gui {

class GuiManager;

// Main thread only. Animation routines, fades, clips and tweens advance in the main loop;
// at most one animation routine is recorded, and starting one stops the one recorded.
class GuiController : public GuiControllerBase {
public:
    // How the controller opens and closes. The numbers are authored in templates.
    enum class AnimationType : std::int32_t {
        None = 0,             // at once
        Animator = 1,         // the animators' "open" and "close" clips, by trigger
        GentleAnimation = 2,  // clip 0 and 1 of the hand-sampled clip player
        CrossFade = 3,        // the canvas group's alpha, at _crossFadeSpeed
        PopupTweener = 4,     // the popup tweener's scale effect to open, a cross-fade to close
    };
    // The clip indices a GentleAnimation plays to open and to close.
    enum class GentleAnimationType : std::int32_t { Open = 0, Close = 1 };

    // ---- Template values ----
    AnimationType GetAnimationType() const { return _animationType; }
    void SetAnimationType(AnimationType type) { _animationType = type; }
    // The clip player (none: looked up on this object, then its direct children, when first
    // needed). Content gives it as a path below the controller's object.
    Utils::GentleAnimation* GetGentleAnimation() const { return _gentleAnimation.Lookup(GameObject()); }
    void SetGentleAnimation(Utils::GentleAnimation* gentleAnimation) { _gentleAnimation.Set(gentleAnimation); }
    void SetGentleAnimationPath(std::string path, std::string writtenAt = {}) {
        _gentleAnimation.SetPath(std::move(path), std::move(writtenAt));
    }
    // The popup effect (none: PopupTweener opens at once with a warning).
    GuiPopupTweener* PopupTweener() const { return _popupTweener.Lookup(GameObject()); }
    void SetPopupTweener(GuiPopupTweener* tweener) { _popupTweener.Set(tweener); }
    void SetPopupTweenerPath(std::string path, std::string writtenAt = {}) {
        _popupTweener.SetPath(std::move(path), std::move(writtenAt));
    }
    // Alpha units per second of the cross-fades.
    float CrossFadeSpeed() const { return _crossFadeSpeed; }
    void SetCrossFadeSpeed(float speed) { _crossFadeSpeed = speed; }
    // Animator playback speeds of the open and close clips. Throw std::invalid_argument
    // unless positive and finite: the wait is the clip length divided by the speed.
    float OpenSpeed() const { return _openSpeed; }
    void SetOpenSpeed(float speed);
    float CloseSpeed() const { return _closeSpeed; }
    void SetCloseSpeed(float speed);
    // Keeps the canvas's authored sorting order instead of sorting above the open controllers.
    bool ForceNoAutoSorting() const { return forceNoAutoSorting; }
    void SetForceNoAutoSorting(bool value) { forceNoAutoSorting = value; }

    // ---- State ----
    // The dialog's sorting order relative to the static canvas (see Setup).
    int SortingOrder() const { return _sortingOrder; }
    // When true a click on the modal backdrop leaves this dialog open. Nothing in the
    // framework sets it; game code may.
    bool IsModal() const { return _isModal; }
    void SetIsModal(bool value) { _isModal = value; }
    // Subscriptions of the controller's own logic / of its buttons; both cleared on disable and Dispose.
    eng::rx::DisposableBag& LifetimeDisposables() { return _lifetimeDisposables; }
    eng::rx::DisposableBag& ButtonBindings() { return _buttonBindings; }
    // True once an open animation finished; cleared by Dispose.
    bool IsDialogOpened() const { return _isDialogOpened; }
    // True from AnimateClose until Dispose.
    bool IsClosing() const { return _closing; }
    bool AnimationDisabled() const { return _animationDisabled; }
    // The manager that showed it last, or null.
    GuiManager* Manager() const { return _guiManager.Get(); }

    // ---- Operations ----
    // The base Setup; then, when the controller has a canvas: SortingOrder = the canvas's
    // order; unless ForceNoAutoSorting, SortingOrder = the manager's highest open order + 2
    // and the canvas sorts on its own at the static canvas's order + SortingOrder, which
    // leaves the gap beneath it for the backdrop.
    void Setup(DisplayMode displayMode) override;
    // Clears both bags and forgets that it was opened and is closing.
    void Dispose() override;
    // Starts the open of its animation type (see the table in gui_controller.cpp); when
    // it finishes, IsDialogOpened becomes true and OnOpen runs. With animations disabled
    // it finishes at once.
    void AnimateOpen() override;
    // Marks it closing and starts the close of its animation type; OnClose runs when it
    // finishes (at once with animations disabled).
    void AnimateClose() override;
    // Persistent and Screen: false, the key goes on. Dialogs: closes with animation, true.
    bool OnAndroidBackButton() override;
    // Closes it with animation through the manager that showed it.
    void Close() override;

    // The concrete screen's set-up: resolve contracts, bind buttons into the bags. Runs on
    // every enable but the instance's first; it may wait (for contracts), and an exception
    // ends it and goes to the engine's error log. Empty here.
    virtual eng::async::Task<> Init();
    // Stops the recorded animation routine, if any, and forgets it.
    virtual void StopCurrentAnimationRoutine();
    // Remembers the manager that shows it.
    virtual void SetEnvironment(GuiManager* guiManager);
    // Clears both bags, has the manager despawn it without animation, then runs OnClose.
    virtual void CloseImmediate();

    // When it has a canvas: that canvas sorts at the static canvas's order + 2.
    // SortingOrder keeps its value.
    void ResetSortingOrder();
    // Every later open and close of this instance completes at once; never undone.
    void DisableAnimation() { _animationDisabled = true; }

    // Stops the recorded routine and records a new one on this component that waits for
    // the animators' clip `name` (see WaitForAnimationFinished), forgets itself, then calls `done`.
    void Animate(std::string name, float speed, Action done);
    // The longest clip named `name` over the active animators on this object and below,
    // divided by `speed`; each of them gets playback speed `speed`, and with
    // `activateAnimation` the trigger `name` of each that has the clip is set. 0 when no
    // animator has such a clip.
    float GetAnimationTime(std::string_view name, float speed, bool activateAnimation = false);
    // Starts the clips (GetAnimationTime with activation), waits their length in game time
    // (one frame when it is 0), then calls `done`.
    eng::async::Task<> WaitForAnimationFinished(std::string name, float speed, Action done);
    // The recorded animation routine is still running.
    bool AnimationRoutineRunning() const { return currentAnimationRoutine && currentAnimationRoutine->Running(); }

    // Copies the template values (for copies of object trees).
    void CopyFrom(const GuiController& other);

protected:
    GuiController() = default;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void FinishOpen();
    // The clip player to use now: the assigned one, else the first on this object or a
    // direct child (remembered).
    Utils::GentleAnimation* FindGentleAnimation();
    void WarnMissing(const char* what) const;

    AnimationType _animationType = AnimationType::CrossFade;
    ComponentRef<Utils::GentleAnimation> _gentleAnimation{ComponentRefUnset::IsNone};
    ComponentRef<GuiPopupTweener> _popupTweener{ComponentRefUnset::IsNone};
    float _crossFadeSpeed = 4;
    float _openSpeed = 1;
    float _closeSpeed = 1;
    bool forceNoAutoSorting = false;
    eng::WeakRef<GuiManager> _guiManager;
    bool _isDialogOpened = false;
    bool _closing = false;
    bool _animationDisabled = false;
    int _sortingOrder = 0;
    bool _isModal = false;
    eng::rx::DisposableBag _lifetimeDisposables;
    eng::rx::DisposableBag _buttonBindings;
    bool firstEnable = true;
    std::optional<eng::async::Routine> currentAnimationRoutine;
    std::optional<eng::async::Routine> _initRoutine;
};

// Reads the controller's template fields into `controller`, beside those of the canvas-group
// base: "dontDestroyWhenClose", "animationType" ("None" | "Animator" | "GentleAnimation" |
// "CrossFade" | "PopupTweener"), "gentleAnimation" and "popupTweener" (paths below the
// object), "crossFadeSpeed", "openSpeed" and "closeSpeed" (> 0), "forceNoAutoSorting",
// "isModal". Concrete screens' content readers call it beside their own fields.
void ReadGuiControllerFields(GuiController& controller, const eng::FieldReader& fields);

}  // namespace Nimbrel::Gui
