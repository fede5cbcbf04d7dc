#pragma once
// The rate-us dialog, shown as DialogHideScreen by the rate-us manager: one button closes
// it, the other opens the game's store page and closes it.
#include <memory>
#include <string>

#include "contracts/managers/c_config.h"
#include "contracts/managers/c_sound.h"
#include "engine/async/task.h"
#include "engine/ui/button.h"
#include "gui/gui_controller.h"
#include "utils/component_ref.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

// Init runs on every show: the base Init, awaits CSound and CConfig (for the store page),
// then binds into ButtonBindings:
//   backButton: the click sound, then Close();
//   rateUsButton: the click sound, then CConfig's store page goes to eng::UrlOpener, then Close().
// What is recorded about the invitation is the rate-us manager's business, not the screen's.
class RateUsScreen : public Nimbrel::Gui::GuiController {
public:
    // ---- Template references ----
    eng::ui::Button* backButton() const { return _backButton.Lookup(GameObject()); }
    void SetBackButtonPath(std::string path, std::string writtenAt = {}) {
        _backButton.SetPath(std::move(path), std::move(writtenAt));
    }
    eng::ui::Button* rateUsButton() const { return _rateUsButton.Lookup(GameObject()); }
    void SetRateUsButtonPath(std::string path, std::string writtenAt = {}) {
        _rateUsButton.SetPath(std::move(path), std::move(writtenAt));
    }

    eng::async::Task<> Init() override;

    void CopyFrom(const RateUsScreen& other);

private:
    // Hands CConfig's store page to the current URL opener.
    void OpenStorePage();

    Nimbrel::Gui::ComponentRef<eng::ui::Button> _backButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Button> _rateUsButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    std::shared_ptr<Managers::CSound> _sound;
    std::shared_ptr<Managers::CConfig> _config;
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
