#pragma once
// A settings button that opens and closes a small menu: a sound toggle and a vibration
// toggle bound both ways to the player's switches, and a button asking for the rate-us dialog.
#include <memory>
#include <string>

#include "contracts/managers/c_data.h"
#include "contracts/managers/c_rate_us.h"
#include "contracts/managers/c_sound.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"
#include "engine/async/task.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "gui/gui_controller.h"
#include "utils/component_ref.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

// It sits inside another template (the lobby's) and is never shown by the GUI manager:
// its Init runs on its enables after the first. Init (without the base Init, which does
// nothing):
//   1. awaits CData, CSound, CVibrationsManager, CRateUs, in this order;
//   2. binds into ButtonBindings, in order: the settings button flips the menu's active
//      flag; SoundEnabled → soundToggle; VibrationsEnabled → vibroToggle; soundToggle →
//      SoundEnabled; vibroToggle → VibrationsEnabled; the rate-us button → RateUs. Every
//      press and toggle handler then asks for vibration 0 and the click sound.
// A toggle's stream delivers its current state at subscription, so each toggle handler
// runs once during Init, writing the unchanged flag.
class SettingsMenu : public Nimbrel::Gui::GuiController {
public:
    // ---- Template references ----
    eng::ui::Button* settingsButton() const { return _settingsButton.Lookup(GameObject()); }
    void SetSettingsButtonPath(std::string path, std::string writtenAt = {}) {
        _settingsButton.SetPath(std::move(path), std::move(writtenAt));
    }
    // The menu panel's scene object, or null.
    eng::SceneObject* settingsMenu() const;
    void SetSettingsMenuPath(std::string path, std::string writtenAt = {}) {
        _settingsMenu.SetPath(std::move(path), std::move(writtenAt));
    }
    eng::ui::Toggle* soundToggle() const { return _soundToggle.Lookup(GameObject()); }
    void SetSoundTogglePath(std::string path, std::string writtenAt = {}) {
        _soundToggle.SetPath(std::move(path), std::move(writtenAt));
    }
    eng::ui::Toggle* vibroToggle() const { return _vibroToggle.Lookup(GameObject()); }
    void SetVibroTogglePath(std::string path, std::string writtenAt = {}) {
        _vibroToggle.SetPath(std::move(path), std::move(writtenAt));
    }
    eng::ui::Button* rateUsButton() const { return _rateUsButton.Lookup(GameObject()); }
    void SetRateUsButtonPath(std::string path, std::string writtenAt = {}) {
        _rateUsButton.SetPath(std::move(path), std::move(writtenAt));
    }

    eng::async::Task<> Init() override;

    void CopyFrom(const SettingsMenu& other);

private:
    void Feedback();

    Nimbrel::Gui::ComponentRef<eng::ui::Button> _settingsButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::RectTransform> _settingsMenu{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Toggle> _soundToggle{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Toggle> _vibroToggle{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Button> _rateUsButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    std::shared_ptr<Managers::CData> _data;
    std::shared_ptr<Managers::CSound> _sound;
    std::shared_ptr<Corvane::Common::Modules::Vibrations::CVibrationsManager> _vibro;
    std::shared_ptr<Managers::CRateUs> _rateUs;
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
