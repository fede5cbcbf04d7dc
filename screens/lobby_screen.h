#pragma once
// The screen before a level: a play button that starts it and a button that opens the skin
// collection. The game manager shows it as Screen after loading and after every level load.
#include <memory>
#include <string>

#include "contracts/gameplay/c_game.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_sound.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"
#include "engine/async/task.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "gui/gui_controller.h"
#include "gui/press_button.h"
#include "utils/component_ref.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

// Init runs on every show (from the pool's second enable on):
//   1. awaits CGame, CGUI, CSound, CVibrationsManager, in this order;
//   2. binds into ButtonBindings: the collection button shows the collection as
//      DialogHideScreen; the play button's first click only runs StartGameplay, then
//      vibration 0, then the click sound.
class LobbyScreen : public Nimbrel::Gui::GuiController {
public:
    // ---- Template references (paths below the screen's object) ----
    UI::Tutorial::SpecialButton* playBtn() const { return _playBtn.Lookup(GameObject()); }
    void SetPlayBtnPath(std::string path, std::string writtenAt = {}) { _playBtn.SetPath(std::move(path), std::move(writtenAt)); }
    // Set in the template, never changed at run time.
    eng::ui::Label* playBtnText() const { return _playBtnText.Lookup(GameObject()); }
    void SetPlayBtnTextPath(std::string path, std::string writtenAt = {}) {
        _playBtnText.SetPath(std::move(path), std::move(writtenAt));
    }
    // Set in the template; the lobby binds nothing to it.
    eng::ui::Button* devButton() const { return _devButton.Lookup(GameObject()); }
    void SetDevButtonPath(std::string path, std::string writtenAt = {}) {
        _devButton.SetPath(std::move(path), std::move(writtenAt));
    }
    eng::ui::Button* collectionButton() const { return _collectionButton.Lookup(GameObject()); }
    void SetCollectionButtonPath(std::string path, std::string writtenAt = {}) {
        _collectionButton.SetPath(std::move(path), std::move(writtenAt));
    }

    eng::async::Task<> Init() override;
    // The back key (Escape) closes the lobby's settings menu when it is open; otherwise it
    // goes on, as for any screen.
    bool OnAndroidBackButton() override;

    // Takes the template values of `other` (for copies of objects).
    void CopyFrom(const LobbyScreen& other);

private:
    Nimbrel::Gui::ComponentRef<UI::Tutorial::SpecialButton> _playBtn{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Label> _playBtnText{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Button> _devButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Button> _collectionButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Nimbrel::Gui::CGUI> _gui;
    std::shared_ptr<Managers::CSound> _sound;
    std::shared_ptr<Corvane::Common::Modules::Vibrations::CVibrationsManager> _vibro;
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
