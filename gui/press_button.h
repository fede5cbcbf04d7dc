#pragma once
// The game's press button: a button that squeezes and bounces its graphic around a chosen
// point while pressed, may fire a long press, clicks and vibrates on every press, and can be
// locked by several owners at once.
//
// A press, in order (tested in tests/gui/press_button_test.cpp):
//   1. down: the long-press timer starts (HandlesLongPress); the base down; the squeeze
//      from the normal to the min scale over 0.05 s (EnableAnimation, interactable);
//   2. up: the timer is cancelled; the base up; min → max → normal, 0.05 s each;
//   3. click: unless a long press fired, the before-click listeners, then the click event
//      (active and interactable only); in every case the click sound and the vibration.
// Exit cancels the long-press timer and nothing else.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "contracts/managers/c_sound.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/event_stream.h"
#include "engine/ui/rect_transform.h"
#include "gui/gui_pool/poolable.h"
#include "utils/behaviour_extensions.h"
#include "utils/component_ref.h"

namespace Nimbrel::UI::Tutorial {

// Main thread only. The press animation is a routine on the button; it stops with it.
class SpecialButton : public eng::ui::Button, public Nimbrel::Gui::GuiPool::IPoolable {
public:
    using SoundType = HyperCasualTemplate::Managers::SoundType;
    // A before-click listener's ticket, for RemoveBeforeClickListner (functions do not compare).
    using ListenerId = std::uint64_t;

    SpecialButton() = default;

    // ---- Template values ----
    std::string TutorialName;
    bool LockOnBatch = true;           // kept for the templates; nothing reads it
    bool DesaturateTextOnLock = false;  // kept for the templates; nothing reads it
    bool HandlesLongPress = false;
    float LongPressTimeout = 1;  // seconds of holding before the long press fires
    SoundType ClickSound = SoundType::ButtonClick;
    std::int32_t VibroType = 5;  // the haptics service's medium impact
    bool EnableAnimation = true;
    glm::vec2 AnimationPivot{0.5f, 0.5f};  // the normalised point that stays put while scaling
    glm::vec3 _settingMinAnimationScale{0.95f};
    glm::vec3 _settingNormalAnimationScale{1.0f};
    glm::vec3 _settingMaxAnimationScale{1.05f};

    // What the press animation scales: the set one, else this button's own object.
    eng::RectTransform* ScaleTarget() const;
    void SetScaleTarget(eng::RectTransform* target) { _scaleTarget.Set(target); }
    void SetScaleTargetPath(std::string path, std::string writtenAt = {}) {
        _scaleTarget.SetPath(std::move(path), std::move(writtenAt));
    }

    // Raised by a long press.
    eng::ui::EventStream<eng::rx::Unit> onLongPress;

    // ---- Operations ----
    void SetButtonName(std::string name) { TutorialName = std::move(name); }
    // Adds `lockOwner` (locked) or removes it (unlocked); the button is enabled exactly when
    // no owner remains. Owners are compared by address and never dereferenced.
    void Lock(bool locked, const void* lockOwner);
    // The current lock owners, in the order they locked.
    const std::vector<const void*>& Locks() const { return _locks; }
    // `action` runs before each click is handled; the ticket removes it again.
    ListenerId AddBeforeClickListner(std::function<void()> action);
    // Removes the listener with that ticket; an unknown ticket changes nothing.
    void RemoveBeforeClickListner(ListenerId id);
    // Marks the press as held and raises onLongPress.
    void OnLongPress();
    // Stops a running scale animation, then animates ScaleTarget's local scale from `from`
    // to `to` over `time` seconds of game time (and its position, so that AnimationPivot
    // stays put); `onFinish` runs when it ends.
    void StartScaleAnimation(glm::vec3 from, glm::vec3 to, float time, std::function<void()> onFinish = {});
    // Stops the running scale animation, if any, where it is.
    void StopScaleAnimation();
    // During a press animation: the target back at the normal scale and its position at once.
    void ResetPressed();
    // The anchored position at which ScaleTarget, now at `currentScale`, keeps its
    // AnimationPivot point in place at `scale`.
    glm::vec2 GetCorrectPositionByScale(glm::vec3 currentScale, glm::vec3 scale) const;

    // ---- State ----
    bool Held() const { return _held; }
    bool PointerPressed() const { return _pointerPressed; }
    bool ScaleAnimationRunning() const { return _scaleRoutine && _scaleRoutine->Running(); }
    // Zero until the first press computes them.
    glm::vec3 MinAnimationScale() const { return _minAnimationScale; }
    glm::vec3 NormalAnimationScale() const { return _normalAnimationScale; }
    glm::vec3 MaxAnimationScale() const { return _maxAnimationScale; }
    // True once CSound and CVibrationsManager are resolved.
    bool Resolved() const { return _sound != nullptr && _vibro != nullptr; }

    void OnPointerDown(const eng::ui::PointerEventData& e) override;
    void OnPointerUp(const eng::ui::PointerEventData& e) override;
    void OnPointerExit(const eng::ui::PointerEventData& e) override;
    void OnPointerClick(const eng::ui::PointerEventData& e) override;

    void OnSpawn() override {}
    void OnUnspawn() override {}

    // Takes the template values of `other` (for copies of objects); state and listeners stay.
    void CopyFrom(const SpecialButton& other);

protected:
    // Resolves the contracts (CSound, then CVibrationsManager) in a routine of its own.
    void Awake() override;
    // Switches the animation off at the lowest graphics quality.
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    const char* ControlName() const override { return "SpecialButton"; }

private:
    eng::async::Task<> ResolveContracts();
    eng::async::Task<> ScaleRoutine(glm::vec3 from, glm::vec3 to, float time, std::function<void()> onFinish);
    void CancelLongPress();

    Nimbrel::Gui::ComponentRef<eng::RectTransform> _scaleTarget;
    std::vector<const void*> _locks;
    bool _held = false;
    struct BeforeClick {
        ListenerId id;
        std::function<void()> action;
    };
    std::vector<BeforeClick> _beforeClick;
    ListenerId _nextListenerId = 1;
    std::shared_ptr<HyperCasualTemplate::Managers::CSound> _sound;
    std::shared_ptr<Corvane::Common::Modules::Vibrations::CVibrationsManager> _vibro;
    glm::vec3 _minAnimationScale{0.0f};
    glm::vec3 _normalAnimationScale{0.0f};
    glm::vec3 _maxAnimationScale{0.0f};
    bool _pointerPressed = false;
    std::optional<eng::async::Routine> _scaleRoutine;
    std::optional<eng::async::Routine> _resolveRoutine;
    Utils::BehaviourExtensions::TimerHandle _longPressTimer;
};

}  // namespace Nimbrel::UI::Tutorial
