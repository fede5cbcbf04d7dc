#pragma once
// A screen controller with the tap tutorial's finger hint: a pulsing finger that fades away
// after CoreConfig's tutorialTapCount taps. The game screen and the finger clicker are both
// one; neither adds to it.
#include <cstdint>
#include <memory>
#include <string>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_config.h"
#include "contracts/modules/input/c_input.h"
#include "engine/async/task.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "gui/gui_controller.h"
#include "utils/component_ref.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

// Awake keeps the finger's scene object. Init runs on every show: the base controller's,
// then awaits CGame, CConfig, CInput in this order, then CheckShowTutorial. A finger tween
// still running when the screen closes is left to end with the finger.
class FingerHintController : public Nimbrel::Gui::GuiController {
public:
    // ---- Template references ----
    // The finger graphic of the tap tutorial; its alpha is faded through the canvas group
    // on its object.
    eng::RectTransform* tutorialFinger() const { return _tutorialFinger.Lookup(GameObject()); }
    void SetTutorialFingerPath(std::string path, std::string writtenAt = {}) {
        _tutorialFinger.SetPath(std::move(path), std::move(writtenAt));
    }
    // The finger's scene object, taken from tutorialFinger when the component wakes; null
    // before or without a finger.
    eng::SceneObject* tutorialFingerGO() const { return _tutorialFingerGO.Get(); }

    eng::async::Task<> Init() override;
    // Starts the tap tutorial when the current level asks for it (LevelInfo::showTutorial):
    // the finger fades in and pulses; after tutorialTapCount taps it fades out and its object
    // is deactivated.
    void CheckShowTutorial();

    // ---- State ----
    std::int32_t TapCount() const { return _tapCount; }
    // The finger's looping scale tween (empty when none was started).
    const eng::Tween& FingerTween() const { return _fingerTween; }

    void CopyFrom(const FingerHintController& other);

protected:
    void Awake() override;
    // One tap counted towards tutorialTapCount; the last puts the finger away.
    void CountTap();
    // Stops the pulse, fades the finger out and then deactivates its object.
    void PutFingerAway();
    const std::shared_ptr<CGame>& Game() const { return _game; }

private:
    Nimbrel::Gui::ComponentRef<eng::RectTransform> _tutorialFinger{Nimbrel::Gui::ComponentRefUnset::IsNone};
    eng::WeakRef<eng::SceneObject> _tutorialFingerGO;
    std::shared_ptr<Corvane::Common::Modules::Input::CInput> _input;
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CConfig> _config;
    std::int32_t _tapCount = 0;
    eng::Tween _fingerTween;
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
