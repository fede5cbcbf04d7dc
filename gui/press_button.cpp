/*
 * Runs a button's press from pointer down to click, adding a long press, a scale animation, sound
 * and vibration to the base button. Pointer down fixes the three scales on the first animated
 * press and starts the squeeze; pointer up chains two more stages through onFinish callbacks. One
 * routine handle is shared by all stages, so starting a stage stops the one before. The long-press
 * timer and the click meet in _held, which makes the click skip its listeners and the base click.
 * Timers and routines hold the button weakly, since it may be destroyed while they wait.
 */
#include "gui/press_button.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "core/app.h"
#include "core/modules.h"
#include "engine/async/awaiters.h"
#include "engine/quality/quality_settings.h"
#include "engine/scene_object.h"
#include "engine/engine.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/ui_system.h"

namespace Nimbrel::UI::Tutorial {
namespace {

constexpr float kPressTime = 0.05f;  // each stage of the squeeze and the bounce

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * std::min(t, 1.0f); }
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * std::min(t, 1.0f); }

// The rectangle's size in its own units: the size delta when its anchors meet (a button's
// usual layout), else as laid out on the current screen.
glm::vec2 SizeOf(const eng::RectTransform& rect) {
    if (rect.AnchorMin() == rect.AnchorMax()) return rect.SizeDelta();
    if (auto* ui = eng::ui::UiSystem::TryCurrent()) return eng::ui::FrameOf(rect.GameObject(), ui->View()).rect.Size();
    return rect.SizeDelta();
}

}  // namespace

eng::RectTransform* SpecialButton::ScaleTarget() const { return _scaleTarget.Lookup(GameObject()); }

void SpecialButton::Awake() {
    Button::Awake();
    _resolveRoutine = eng::async::StartRoutine(ResolveContracts(), "SpecialButton contracts");
}

eng::async::Task<> SpecialButton::ResolveContracts() {
    // Awaited one after the other: until the first arrives the second is not even asked for, and
    // clicks do without whichever is still null.
    _sound = co_await HyperCasualTemplate::App::Common().ResolveAsync<HyperCasualTemplate::Managers::CSound>();
    _vibro = co_await Corvane::Common::Modules::Modules::All()
                 .ResolveAsync<Corvane::Common::Modules::Vibrations::CVibrationsManager>();
}

void SpecialButton::Start() {
    Button::Start();
    const auto* quality = eng::quality::QualitySettings::TryCurrent();
    // Read once here, so a later change of quality leaves EnableAnimation as it is.
    if (quality != nullptr && quality->CurrentIndex() == 0) EnableAnimation = false;
}

void SpecialButton::OnDisable() {
    Button::OnDisable();
    // Without this, a button disabled in mid-press would come back at a squeezed or stretched
    // scale.
    ResetPressed();
}

void SpecialButton::OnDestroy() {
    Button::OnDestroy();
    _beforeClick.clear();
    CancelLongPress();
    StopScaleAnimation();
    // The routine writes to members of this button, so it must not resume after the button is
    // gone.
    if (_resolveRoutine) _resolveRoutine->Dispose();
}

// An owner counts once however often it locks, so one unlock releases it. With owners A and B,
// unlocking A leaves the button disabled and unlocking B enables it. SetEnabled runs on every
// call, even when the list did not change.
void SpecialButton::Lock(bool locked, const void* lockOwner) {
    const auto found = std::find(_locks.begin(), _locks.end(), lockOwner);
    if (locked && found == _locks.end()) _locks.push_back(lockOwner);
    // `found` is stale after the push_back above, but that branch needs `locked` and this one its
    // opposite, so it is never used then.
    if (!locked && found != _locks.end()) _locks.erase(found);
    SetEnabled(_locks.empty());
}

SpecialButton::ListenerId SpecialButton::AddBeforeClickListner(std::function<void()> action) {
    const ListenerId id = _nextListenerId++;
    _beforeClick.push_back({id, std::move(action)});
    return id;
}

void SpecialButton::RemoveBeforeClickListner(ListenerId id) {
    std::erase_if(_beforeClick, [id](const BeforeClick& listener) { return listener.id == id; });
}

void SpecialButton::OnLongPress() {
    _held = true;
    onLongPress.Emit(eng::rx::Unit{});
}

void SpecialButton::CancelLongPress() { Utils::BehaviourExtensions::StopBehaviourTimer(this, _longPressTimer); }

void SpecialButton::OnPointerDown(const eng::ui::PointerEventData& e) {
    if (HandlesLongPress) {
        // Cleared by the next press and not on release, because the click that follows the release
        // still has to read it.
        _held = false;
        CancelLongPress();
        eng::WeakRef<SpecialButton> self(this);
        _longPressTimer = Utils::BehaviourExtensions::StartBehaviourTimer(this, LongPressTimeout, [self] {
            if (auto* alive = self.Get()) alive->OnLongPress();
        });
    }
    Button::OnPointerDown(e);
    if (!EnableAnimation || !IsInteractable()) return;
    eng::RectTransform* target = ScaleTarget();
    if (target == nullptr) return;
    _pointerPressed = true;
    // Zero marks scales not yet computed. They are taken from the target once, because a later
    // press may land in the middle of an animation, and reading the scale then would make the
    // button drift in size. A target at scale 2 with the default settings gets normal 2, min 1.9
    // and max 2.1.
    if (_normalAnimationScale == glm::vec3(0.0f)) {
        _normalAnimationScale = _settingNormalAnimationScale * target->GameObject().GetTransform().LocalScale();
        _minAnimationScale = _settingMinAnimationScale * _normalAnimationScale;
        _maxAnimationScale = _settingMaxAnimationScale * _normalAnimationScale;
    }
    StartScaleAnimation(_normalAnimationScale, _minAnimationScale, kPressTime);
}

void SpecialButton::OnPointerUp(const eng::ui::PointerEventData& e) {
    if (HandlesLongPress) CancelLongPress();
    Button::OnPointerUp(e);
    if (!EnableAnimation || !IsInteractable() || ScaleTarget() == nullptr) return;
    eng::WeakRef<SpecialButton> self(this);
    // Starts from the min scale even when a quick tap cut the squeeze short. _pointerPressed stays
    // set until the last stage ends, so disabling the button during the bounce still restores it.
    StartScaleAnimation(_minAnimationScale, _maxAnimationScale, kPressTime, [self] {
        auto* alive = self.Get();
        if (alive == nullptr) return;
        alive->StartScaleAnimation(alive->_maxAnimationScale, alive->_normalAnimationScale, kPressTime, [self] {
            if (auto* again = self.Get()) again->_pointerPressed = false;
        });
    });
}

void SpecialButton::OnPointerExit(const eng::ui::PointerEventData& e) {
    CancelLongPress();
    // The hover and press state only: without it the button would stay tinted as
    // highlighted after a touch lifts. The exit stream stays silent, as the press goes on.
    Selectable::OnPointerExit(e);
}

void SpecialButton::OnPointerClick(const eng::ui::PointerEventData& e) {
    if (!(HandlesLongPress && _held)) {
        // Copied: a listener may remove itself.
        const auto listeners = _beforeClick;
        // Walking the copy also means that a listener removed by an earlier one still runs for
        // this click, and one added now waits for the next.
        for (const auto& listener : listeners) {
            if (listener.action) listener.action();
        }
        Button::OnPointerClick(e);
    }
    if (_sound) _sound->PlaySound.Execute(ClickSound);
    if (_vibro) _vibro->PlayVibration.Execute(VibroType);
}

void SpecialButton::StartScaleAnimation(glm::vec3 from, glm::vec3 to, float time, std::function<void()> onFinish) {
    StopScaleAnimation();
    // Nothing can be animated here, so the scale stays as it is, but onFinish still runs and lets
    // a chain of stages reach its end.
    if (ScaleTarget() == nullptr || !IsActiveAndEnabled()) {
        if (onFinish) onFinish();
        return;
    }
    _scaleRoutine = eng::async::StartRoutine(ScaleRoutine(from, to, time, std::move(onFinish)), "SpecialButton scale");
    // A routine that finished within StartRoutine cleared _scaleRoutine before this assignment
    // filled it, so the finished handle is dropped again.
    if (!_scaleRoutine->Running()) _scaleRoutine.reset();
}

void SpecialButton::StopScaleAnimation() {
    if (!_scaleRoutine) return;
    _scaleRoutine->Dispose();
    _scaleRoutine.reset();
}

eng::async::Task<> SpecialButton::ScaleRoutine(glm::vec3 from, glm::vec3 to, float time,
                                               std::function<void()> onFinish) {
    eng::WeakRef<SpecialButton> self(this);
    eng::RectTransform* target = ScaleTarget();
    eng::WeakRef<eng::RectTransform> targetRef(target);
    const glm::vec3 current = target->GameObject().GetTransform().LocalScale();
    const glm::vec2 positionFrom = GetCorrectPositionByScale(current, from);
    const glm::vec2 positionTo = GetCorrectPositionByScale(current, to);
    const glm::vec2 travel = positionTo - positionFrom;
    // When AnimationPivot equals the target's own pivot there is no travel, and the position is
    // left alone for whoever else sets it.
    const bool movePosition = glm::dot(travel, travel) >= 0.001f;
    float elapsed = 0;
    // A zero time finishes on the first step instead of dividing by zero.
    float progress = time > 0 ? 0.0f : 2.0f;
    // With 0.05 s and frames of 0.02 s, progress runs 0, 0.4, 0.8 and then 1.2, which ends the
    // loop. The exact end values are therefore written after it.
    while (progress <= 1) {
        auto* rect = targetRef.Get();
        // Either may have been destroyed during the wait for the frame; the animation then ends
        // without calling onFinish.
        if (rect == nullptr || self.Get() == nullptr) co_return;
        rect->GameObject().GetTransform().SetLocalScale(Lerp(from, to, progress));
        if (movePosition) rect->SetAnchoredPosition(Lerp(positionFrom, positionTo, progress));
        co_await eng::async::NextFrame();
        elapsed += static_cast<float>(eng::Engine::Current().GetTime().deltaTime);
        progress = elapsed / time;
    }
    if (auto* rect = targetRef.Get()) {
        rect->GameObject().GetTransform().SetLocalScale(to);
        if (movePosition) rect->SetAnchoredPosition(positionTo);
    }
    // Must come before onFinish, which may start the next stage: its StopScaleAnimation would
    // otherwise dispose this routine while it runs, and clearing afterwards would lose the new
    // stage's handle.
    if (auto* alive = self.Get()) alive->_scaleRoutine.reset();
    if (onFinish) onFinish();
}

void SpecialButton::ResetPressed() {
    // Before the first animated press the normal scale is still zero, and applying it would shrink
    // the target to nothing.
    if (!_pointerPressed) return;
    StopScaleAnimation();
    eng::RectTransform* target = ScaleTarget();
    if (target == nullptr) return;
    const glm::vec3 current = target->GameObject().GetTransform().LocalScale();
    target->SetAnchoredPosition(GetCorrectPositionByScale(current, _normalAnimationScale));
    target->GameObject().GetTransform().SetLocalScale(_normalAnimationScale);
}

glm::vec2 SpecialButton::GetCorrectPositionByScale(glm::vec3 currentScale, glm::vec3 scale) const {
    eng::RectTransform* target = ScaleTarget();
    if (target == nullptr) return {0, 0};
    const glm::vec2 delta{currentScale.x - scale.x, currentScale.y - scale.y};
    // Scaling moves each point in proportion to its distance from the rectangle's pivot; this
    // shift cancels that for AnimationPivot. For a width of 200, pivot x 0 and AnimationPivot x
    // 0.5, going from scale 1 to 0.95 gives 0.05 * 200 * 0.5 = 5 units to the right.
    return target->AnchoredPosition() + delta * SizeOf(*target) * (AnimationPivot - target->Pivot());
}

void SpecialButton::CopyFrom(const SpecialButton& other) {
    Button::CopyFrom(other);
    TutorialName = other.TutorialName;
    LockOnBatch = other.LockOnBatch;
    DesaturateTextOnLock = other.DesaturateTextOnLock;
    HandlesLongPress = other.HandlesLongPress;
    LongPressTimeout = other.LongPressTimeout;
    ClickSound = other.ClickSound;
    VibroType = other.VibroType;
    EnableAnimation = other.EnableAnimation;
    AnimationPivot = other.AnimationPivot;
    _settingMinAnimationScale = other._settingMinAnimationScale;
    _settingNormalAnimationScale = other._settingNormalAnimationScale;
    _settingMaxAnimationScale = other._settingMaxAnimationScale;
    // Only a path is taken over, since the copy can look it up from its own object; otherwise its
    // scale target stays as it was.
    if (other._scaleTarget.IsSet() && !other._scaleTarget.Path().empty()) {
        _scaleTarget.SetPath(other._scaleTarget.Path());
    }
}

}  // namespace Nimbrel::UI::Tutorial
