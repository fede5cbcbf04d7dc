/*
 * Runs the tap tutorial's finger from its first pulse to its fade-out. Awake or, failing that,
 * CheckShowTutorial finds the finger; Init awaits the contracts first, because the check reads the
 * level from the game and subscribes to the input. Each tap goes through CountTap, which calls
 * PutFingerAway once the configured count is reached.
 */
#include "screens/finger_hint_controller.h"

#include "contracts/gameplay/level_info.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "gui/gui_type.h"

namespace Nimbrel::HyperCasualTemplate::Gui {
namespace {

constexpr float kFingerFade = 0.25f;
constexpr float kFingerPulse = 0.25f;
constexpr glm::vec3 kFingerPulseScale{1.2f};

}  // namespace

void FingerHintController::Awake() {
    GuiController::Awake();
    if (auto* finger = tutorialFinger()) _tutorialFingerGO = &finger->GameObject();
}

eng::async::Task<> FingerHintController::Init() {
    co_await GuiController::Init();
    _game = co_await App::Common().ResolveAsync<CGame>();
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
    _input = co_await Corvane::Common::Modules::Modules::All().ResolveAsync<Corvane::Common::Modules::Input::CInput>();
    CheckShowTutorial();
}

void FingerHintController::CheckShowTutorial() {
    const LevelInfo* level = _game != nullptr ? _game->CurrentLevel.Value() : nullptr;
    if (level == nullptr || !level->showTutorial) return;
    _tapCount = 0;
    // Ends a pulse left from an earlier show, so two tweens never scale the finger at once.
    _fingerTween.Kill();
    // A template's children may be built after it woke: take the finger now if it was not found then.
    if (_tutorialFingerGO.Get() == nullptr) {
        if (auto* rect = tutorialFinger()) _tutorialFingerGO = &rect->GameObject();
    }
    eng::SceneObject* finger = _tutorialFingerGO.Get();
    if (finger == nullptr) {
        _tutorialFinger.Resolve(GameObject(), Nimbrel::Gui::ShortClassName(*this).c_str(),
                                "tutorialFinger");  // reports the missing finger
        return;
    }
    // A pulse killed midway can leave the scale anywhere between 1 and 1.2.
    finger->GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (auto* group = finger->GetComponent<eng::ui::CanvasGroup>()) {
        eng::Tweens::Alpha(*group, 1, kFingerFade);
    } else {
        eng::Log::Error(Nimbrel::Gui::ShortClassName(*this) + ": the tutorial finger '" + finger->Name() +
                            "' has no CanvasGroup to fade it with; add one to the finger in the template",
                        this);
    }
    // Loops without end until killed: one leg up to 1.2 and one back, 0.25 each, so a full beat
    // takes 0.5.
    _fingerTween =
        eng::Tweens::Scale(finger->GetTransform(), kFingerPulseScale, kFingerPulse).SetLoops(-1, eng::LoopType::Yoyo);
    LifetimeDisposables().Add(_input->OnTap.Subscribe([this](const eng::rx::Unit&) { CountTap(); }));
}

void FingerHintController::CountTap() {
    ++_tapCount;
    // With a tutorialTapCount of 3, taps 1 and 2 return here and the third puts the finger away.
    if (_tapCount < _config->Core().tutorialTapCount) return;
    PutFingerAway();
}

void FingerHintController::PutFingerAway() {
    _fingerTween.Kill();
    eng::SceneObject* finger = _tutorialFingerGO.Get();
    if (finger == nullptr) return;
    auto* group = finger->GetComponent<eng::ui::CanvasGroup>();
    // Without a group there is nothing to fade, so the finger is hidden at once.
    if (group == nullptr) {
        finger->SetActive(false);
        return;
    }
    // The finger may be destroyed before the fade ends, so the callback holds it weakly and checks
    // it again.
    eng::WeakRef<eng::SceneObject> fingerRef(finger);
    eng::Tweens::Alpha(*group, 0, kFingerFade).OnComplete([fingerRef] {
        if (auto* alive = fingerRef.Get()) alive->SetActive(false);
    });
}

void FingerHintController::CopyFrom(const FingerHintController& other) {
    GuiController::CopyFrom(other);
    _tutorialFinger.CopyFrom(other._tutorialFinger, other.GameObject());
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
