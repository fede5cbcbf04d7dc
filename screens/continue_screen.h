#pragma once
// What the win and fail screens share: a continue button that stays invisible and inert for
// CoreConfig's continueButtonDelayTime, fades in over 0.3 s and then takes one press.
#include <functional>
#include <memory>
#include <string>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_sound.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "gui/gui_controller.h"
#include "gui/press_button.h"
#include "utils/component_ref.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

class ContinueScreen : public Nimbrel::Gui::GuiController {
public:
    // ---- Template references ----
    UI::Tutorial::SpecialButton* continueBtn() const { return _continueBtn.Lookup(GameObject()); }
    void SetContinueBtnPath(std::string path, std::string writtenAt = {}) {
        _continueBtn.SetPath(std::move(path), std::move(writtenAt));
    }
    eng::ui::CanvasGroup* continueBtnCanvasGroup() const { return _continueBtnCanvasGroup.Lookup(GameObject()); }
    void SetContinueBtnCanvasGroupPath(std::string path, std::string writtenAt = {}) {
        _continueBtnCanvasGroup.SetPath(std::move(path), std::move(writtenAt));
    }

    // The fade-in of the continue button (empty before Init has armed it).
    const eng::Tween& ContinueFade() const { return _fade; }

    void CopyContinueScreenFrom(const ContinueScreen& other);

protected:
    ContinueScreen() = default;

    // Steps 3, 4 and 7 of the screens' Init: the button disabled and transparent; after
    // the delay a 0.3 s fade-in on unscaled time; when it completes the button is enabled
    // and its first press runs `press`, then vibration 0, then the click sound.
    void ArmContinueButton(std::function<void()> press);
    // Also stops the fade-in, so a closed screen's button is never bound.
    void OnDisable() override;

    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<Managers::CSound> _sound;
    std::shared_ptr<Corvane::Common::Modules::Vibrations::CVibrationsManager> _vibro;

private:
    Nimbrel::Gui::ComponentRef<UI::Tutorial::SpecialButton> _continueBtn{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::CanvasGroup> _continueBtnCanvasGroup{Nimbrel::Gui::ComponentRefUnset::IsNone};
    eng::Tween _fade;
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
