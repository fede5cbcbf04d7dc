/*
 * Runs the opening and closing of one GUI controller. Setup gives its canvas a place in the draw
 * order, AnimateOpen plays the chosen effect and ends in FinishOpen, and AnimateClose plays the
 * reverse and ends in the OnClose action. Close does not animate by itself: it asks the manager,
 * which installs its own step in OnClose before AnimateClose runs. The effects that wait share one
 * routine handle, stopped before a new effect begins, while bindings and disposables are cleared
 * on disable, disposal and immediate closing. The last function fills the settings from template
 * fields.
 */
#include "gui/gui_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/animator/animator.h"
#include "engine/async/awaiters.h"
#include "engine/log.h"
#include "engine/ui/ui_fields.h"
#include "utils/path_field.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "gui/canvases/static_canvas.h"
#include "gui/gui_manager.h"
#include "gui/gui_type.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::Gui {
namespace {

using Utils::NimbrelLog;

void CheckSpeed(float speed, const char* setter) {
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too;
    // isfinite then excludes infinity.
    if (!(speed > 0) || !std::isfinite(speed)) {
        throw std::invalid_argument(std::string("GuiController::") + setter + " needs a positive speed, not " +
                                    std::to_string(speed) + ": the animator wait is the clip length divided by it");
    }
}

// Dialogs sort relative to the canvas every controller is shown on.
int StaticSortingOrder(const GuiManager* manager) {
    // The manager's canvas is preferred and the global instance is the fallback. With neither, or
    // with no Canvas on it, the base order is 0.
    Canvases::StaticCanvas* canvas = manager != nullptr ? manager->GetStaticCanvas() : nullptr;
    if (canvas == nullptr) canvas = Canvases::StaticCanvas::Instance();
    eng::ui::Canvas* own = canvas != nullptr ? canvas->CanvasObject() : nullptr;
    return own != nullptr ? own->SortingOrder() : 0;
}

}  // namespace

void GuiController::SetOpenSpeed(float speed) {
    // Checked before the assignment, so a rejected value leaves the previous speed in place.
    CheckSpeed(speed, "SetOpenSpeed");
    _openSpeed = speed;
}

void GuiController::SetCloseSpeed(float speed) {
    CheckSpeed(speed, "SetCloseSpeed");
    _closeSpeed = speed;
}

// Keeps two numbers apart: _sortingOrder is relative to the static canvas, while the canvas itself
// receives the sum. With a highest open order of 4 and a static order of 10, _sortingOrder becomes
// 6 and the canvas gets 16. With forceNoAutoSorting the authored order is just recorded. A
// controller without its own canvas skips all of this.
void GuiController::Setup(DisplayMode displayMode) {
    GuiControllerBase::Setup(displayMode);
    eng::ui::Canvas* canvas = OwnCanvas();
    if (canvas == nullptr) return;
    _sortingOrder = canvas->SortingOrder();
    if (!forceNoAutoSorting) {
        const GuiManager* manager = _guiManager.Get();
        // Two above the highest open controller leaves the gap beneath it for the backdrop.
        _sortingOrder = (manager != nullptr ? manager->GetCurrentMaxSortingOrder() : 0) + 2;
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(StaticSortingOrder(manager) + _sortingOrder);
    }
    // Pointer input reaches every enabled canvas in our engine: nothing to add for it.
}

// Resets both state flags along with the bindings, so a reused instance does not start out as open
// or closing.
void GuiController::Dispose() {
    _lifetimeDisposables.Clear();
    _buttonBindings.Clear();
    _isDialogOpened = false;
    _closing = false;
}

//   type             open                                    close
//   None             at once                                 at once
//   Animator         clip "open" by trigger, then finish     a running routine (the open clip): stopped,
//                                                            OnClose at once; else clip "close", then OnClose
//   GentleAnimation  clip 0, finished when played            clip 1, OnClose when played
//                    (none: warning, at once)                (none: warning, at once)
//   CrossFade        alpha 0 -> 1 at _crossFadeSpeed         alpha 1 -> 0, then OnClose
//   PopupTweener     the popup effect, finished at once      as CrossFade
//                    (none: warning, at once)
//   anything else    nothing, never finishes                 nothing, OnClose never runs
void GuiController::AnimateOpen() {
    if (_animationDisabled) {
        FinishOpen();
        return;
    }
    // The callbacks hold a weak reference because an animation may end after the controller has
    // been destroyed; in that case they do nothing.
    eng::WeakRef<GuiController> self(this);
    switch (_animationType) {
        case AnimationType::None: FinishOpen(); return;
        case AnimationType::Animator:
            Animate("open", _openSpeed, [self] {
                if (auto* alive = self.Get()) alive->FinishOpen();
            });
            return;
        case AnimationType::GentleAnimation:
            StopCurrentAnimationRoutine();
            if (auto* gentle = FindGentleAnimation()) {
                // Whatever clip is playing is stopped first, so the opening clip does not start on
                // top of it.
                gentle->Stop();
                gentle->PlayClipByIndex(static_cast<int>(GentleAnimationType::Open), [self](const auto&) {
                    if (auto* alive = self.Get()) alive->FinishOpen();
                });
            } else {
                WarnMissing("GentleAnimation");
                FinishOpen();
            }
            return;
        case AnimationType::CrossFade: {
            StopCurrentAnimationRoutine();
            // Starts from fully transparent, whatever alpha an earlier fade left behind.
            if (auto* group = CanvasGroup()) group->SetAlpha(0);
            auto handle = CrossFadeAlpha(1, _crossFadeSpeed, 0, [self] {
                if (auto* alive = self.Get()) {
                    // The handle is dropped before FinishOpen, so code run by OnOpen does not find
                    // the finished fade still recorded as the current routine.
                    alive->currentAnimationRoutine.reset();
                    alive->FinishOpen();
                }
            });
            // No handle: the fade could not run and has finished already.
            if (handle) currentAnimationRoutine = std::move(handle);
            return;
        }
        case AnimationType::PopupTweener:
            if (auto* tweener = PopupTweener()) {
                tweener->StartOpenTween();
            } else {
                WarnMissing("PopupFX");
            }
            FinishOpen();  // the popup is decoration: the dialog is usable while it plays
            return;
    }
}

void GuiController::AnimateClose() {
    // Set before any effect starts, and read by Start, which then skips its search for a gentle
    // animation.
    _closing = true;
    // The action as it is now: the manager installs its despawn step right before this call.
    const Action onClose = OnClose;
    if (_animationDisabled) {
        onClose();
        return;
    }
    switch (_animationType) {
        case AnimationType::None: onClose(); return;
        case AnimationType::Animator:
            // Only this type treats a running routine as a reason to skip the closing effect. The
            // others stop it and still play their own.
            if (AnimationRoutineRunning()) {
                // Closed while the open clip plays: playing the close clip over it would jump.
                StopCurrentAnimationRoutine();
                onClose();
            } else {
                // Animate clears the routine handle before it runs this action.
                Animate("close", _closeSpeed, onClose);
            }
            return;
        case AnimationType::GentleAnimation:
            StopCurrentAnimationRoutine();
            if (auto* gentle = FindGentleAnimation()) {
                gentle->Stop();
                gentle->PlayClipByIndex(static_cast<int>(GentleAnimationType::Close),
                                        [onClose](const auto&) { onClose(); });
            } else {
                WarnMissing("GentleAnimation");
                onClose();
            }
            return;
        case AnimationType::CrossFade:
        case AnimationType::PopupTweener: {
            StopCurrentAnimationRoutine();
            // The fade starts from full opacity even if the opening fade was only half done, so a
            // dialog at alpha 0.5 first jumps to 1.
            if (auto* group = CanvasGroup()) group->SetAlpha(1);
            auto handle = CrossFadeAlpha(0, _crossFadeSpeed, 0, onClose);
            // As in opening, no handle means the fade is already over and there is nothing to
            // store.
            if (handle) currentAnimationRoutine = std::move(handle);
            return;
        }
    }
}

bool GuiController::OnAndroidBackButton() {
    // Persistent panels and screens leave the press unhandled. Every other mode asks to close and
    // reports it as handled, even if Close finds no manager and only logs.
    if (_displayMode == DisplayMode::Persistent || _displayMode == DisplayMode::Screen) return false;
    Close();
    return true;
}

void GuiController::Close() {
    GuiManager* manager = _guiManager.Get();
    if (manager == nullptr) {
        eng::Log::Error(FullClassName(*this) + " cannot close: no GuiManager showed it; show it through "
                                               "CGUI::GuiManager (Show<T>) so it knows whom to ask", this);
        return;
    }
    // The request passes true here; CloseImmediate passes false and then runs OnClose itself.
    manager->Close(*this, true);
}

// The base has nothing to prepare, so this finishes without waiting.
eng::async::Task<> GuiController::Init() { co_return; }

// Does nothing when no routine is stored, so callers need not check first. It does not run the
// completion action: AnimateClose calls onClose itself after stopping the open clip.
void GuiController::StopCurrentAnimationRoutine() {
    if (!currentAnimationRoutine) return;
    currentAnimationRoutine->Dispose();
    currentAnimationRoutine.reset();
}

void GuiController::SetEnvironment(GuiManager* guiManager) { _guiManager = guiManager; }

void GuiController::CloseImmediate() {
    // Bindings go first, so buttons are already unbound when the manager and OnClose run.
    _lifetimeDisposables.Clear();
    _buttonBindings.Clear();
    if (GuiManager* manager = _guiManager.Get()) manager->Close(*this, false);
    OnClose();
}

void GuiController::ResetSortingOrder() {
    // Uses a fixed offset in place of the highest open order: a static order of 10 gives 12. The
    // stored _sortingOrder is left as it was.
    if (eng::ui::Canvas* canvas = OwnCanvas()) canvas->SetSortingOrder(StaticSortingOrder(_guiManager.Get()) + 2);
}

void GuiController::Animate(std::string name, float speed, Action done) {
    StopCurrentAnimationRoutine();
    eng::WeakRef<GuiController> self(this);
    // The wait suspends at least once, even for a length of zero, so the handle is assigned before
    // the callback clears it. If it could finish at once, the assignment would come last and leave
    // an ended routine looking active.
    currentAnimationRoutine = StartRoutine(WaitForAnimationFinished(std::move(name), speed, [self, done] {
        if (auto* alive = self.Get()) alive->currentAnimationRoutine.reset();
        // Runs even when the controller is gone, so an action that touches the controller must
        // check for it, as the one in AnimateOpen does.
        if (done) done();
    }));
}

// Returns the wait needed for the slowest matching animator, and can trigger the clips on the way.
// With matching clips of 0.5 and 0.8 seconds and speed 2 the result is 0.4; with no match it is 0.
// The speed must be positive because it is the divisor.
float GuiController::GetAnimationTime(std::string_view name, float speed, bool activateAnimation) {
    float longest = 0;
    for (eng::Animator* animator : GameObject().GetComponentsInChildren<eng::Animator>()) {
        if (!animator->Enabled()) continue;
        // Applied to every enabled animator below the object, even one without a matching clip and
        // even when nothing is triggered.
        animator->SetSpeed(speed);
        for (const auto& clip : animator->Clips()) {
            if (clip->Name() != name) continue;
            // The clip name doubles as the trigger name, so the animator needs a trigger called
            // "open" or "close" like its clip.
            if (activateAnimation) animator->SetTrigger(name);
            longest = std::max(longest, clip->Length());
            // One match per animator is enough; leaving the loop also keeps the trigger from being
            // set again.
            break;
        }
    }
    return longest / speed;
}

// The name is taken by value because the coroutine keeps running after the caller's string is
// gone.
eng::async::Task<> GuiController::WaitForAnimationFinished(std::string name, float speed, Action done) {
    const float seconds = GetAnimationTime(name, speed, true);
    // Game time, so the wait holds while the game is paused; a zero wait still costs a frame.
    if (seconds > 0) {
        co_await eng::async::Delay(seconds);
    } else {
        co_await eng::async::NextFrame();
    }
    if (done) done();
}

// Transfers settings only. The running routine, the open and closing flags and the sorting order
// belong to one shown instance and are not taken over here.
void GuiController::CopyFrom(const GuiController& other) {
    GuiControllerBase::CopyFrom(other);
    _animationType = other._animationType;
    _gentleAnimation.CopyFrom(other._gentleAnimation, other.GameObject());
    _popupTweener.CopyFrom(other._popupTweener, other.GameObject());
    _crossFadeSpeed = other._crossFadeSpeed;
    _openSpeed = other._openSpeed;
    _closeSpeed = other._closeSpeed;
    forceNoAutoSorting = other.forceNoAutoSorting;
    _isModal = other._isModal;
}

void GuiController::OnEnable() {
    GuiControllerBase::OnEnable();
    // The first enable only clears the flag. From the second one on, as when a pooled instance is
    // reused, Init is started here and its handle kept so that OnDisable can cancel it.
    if (firstEnable) {
        firstEnable = false;
        return;
    }
    _initRoutine = eng::async::StartRoutine(Init(), "Init of " + FullClassName(*this));
}

void GuiController::Start() {
    GuiControllerBase::Start();
    // Looks the animation up early so the result is stored before it is needed; a controller
    // already closing skips this.
    if (!_closing) FindGentleAnimation();
}

void GuiController::OnDisable() {
    GuiControllerBase::OnDisable();
    _lifetimeDisposables.Clear();
    _buttonBindings.Clear();
    // A set-up still waiting for its contracts would bind buttons on a pooled instance.
    if (_initRoutine) {
        _initRoutine->Dispose();
        _initRoutine.reset();
    }
}

void GuiController::FinishOpen() {
    // The flag is set first, so code run by OnOpen already sees the dialog as open.
    _isDialogOpened = true;
    OnOpen();
}

// An assigned animation wins, then one on the object itself, then the first found among the direct
// children in order; deeper descendants are not searched. A find is stored for later calls, while
// a failed search is repeated each time.
Utils::GentleAnimation* GuiController::FindGentleAnimation() {
    if (auto* assigned = _gentleAnimation.Lookup(GameObject())) return assigned;
    auto* found = GameObject().GetComponent<Utils::GentleAnimation>();
    for (std::size_t i = 0; found == nullptr && i < GameObject().ChildCount(); ++i) {
        found = GameObject().Child(i).GetComponent<Utils::GentleAnimation>();
    }
    if (found != nullptr) _gentleAnimation.Set(found);
    return found;
}

void GuiController::WarnMissing(const char* what) const {
    NimbrelLog::LogWarningFormat(std::string("No ") + what + " for {0}", FullClassName(*this));
}

// Current values serve as defaults, so absent fields change nothing. Going through the setters
// means the speeds read here also pass CheckSpeed.
void ReadGuiControllerFields(GuiController& controller, const eng::FieldReader& fields) {
    using Type = GuiController::AnimationType;
    UI::ReadCanvasGroupBaseFields(controller, fields);
    controller.SetDontDestroyWhenClose(fields.Optional<bool>("dontDestroyWhenClose", controller.DontDestroyWhenClose()));
    controller.SetAnimationType(eng::ui::ReadChoice(fields, "animationType", controller.GetAnimationType(),
                                                    {{"None", Type::None},
                                                     {"Animator", Type::Animator},
                                                     {"GentleAnimation", Type::GentleAnimation},
                                                     {"CrossFade", Type::CrossFade},
                                                     {"PopupTweener", Type::PopupTweener}}));
    if (fields.Has("gentleAnimation")) {
        controller.SetGentleAnimationPath(ReadPathField(fields, "gentleAnimation"),
                                          eng::ui::Describe(fields.LocationOf("gentleAnimation")));
    }
    if (fields.Has("popupTweener")) {
        controller.SetPopupTweenerPath(ReadPathField(fields, "popupTweener"),
                                       eng::ui::Describe(fields.LocationOf("popupTweener")));
    }
    // The largest finite float, so a speed within the range also passes the setter's test for
    // infinity.
    constexpr float kNoLimit = std::numeric_limits<float>::max();
    // Zero is accepted here, unlike for the two animator speeds below.
    controller.SetCrossFadeSpeed(eng::ui::ReadBetween(fields, "crossFadeSpeed", controller.CrossFadeSpeed(), 0, kNoLimit));
    // Speeds of 0 would make the animator waits endless: the smallest accepted is a hair above.
    constexpr float kSlowest = std::numeric_limits<float>::min();
    // For floats, min is the smallest positive normal number and not a negative one, so the lower
    // bound itself satisfies the setter.
    controller.SetOpenSpeed(eng::ui::ReadBetween(fields, "openSpeed", controller.OpenSpeed(), kSlowest, kNoLimit));
    controller.SetCloseSpeed(eng::ui::ReadBetween(fields, "closeSpeed", controller.CloseSpeed(), kSlowest, kNoLimit));
    controller.SetForceNoAutoSorting(fields.Optional<bool>("forceNoAutoSorting", controller.ForceNoAutoSorting()));
    controller.SetIsModal(fields.Optional<bool>("isModal", controller.IsModal()));
}

}  // namespace Nimbrel::Gui
