#include "screens/lobby_screen.h"

#include "core/app.h"
#include "core/modules.h"
#include "gui/display_mode.h"
#include "gui/i_gui_manager.h"
#include "screens/settings_menu.h"
// The collection screen arrives with its own work (its header first, its code later); until
// its code is in the library the button says what is missing instead of failing to link.
#if __has_include("screens/collection_screen.cpp")
#include "screens/collection_screen.h"
#define DW_HAS_COLLECTION_SCREEN 1
#endif
#include "engine/log.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

using Corvane::Common::Modules::Modules;
using Corvane::Common::Modules::Vibrations::CVibrationsManager;

eng::async::Task<> LobbyScreen::Init() {
    co_await GuiController::Init();
    _game = co_await App::Common().ResolveAsync<CGame>();
    _gui = co_await Modules::All().ResolveAsync<Nimbrel::Gui::CGUI>();
    _sound = co_await App::Common().ResolveAsync<Managers::CSound>();
    _vibro = co_await Modules::All().ResolveAsync<CVibrationsManager>();

    eng::ui::Button* collection = _collectionButton.Resolve(GameObject(), "LobbyScreen", "collectionButton");
    if (collection != nullptr) {
        ButtonBindings().Add(collection->OnClick().Subscribe([gui = _gui](const eng::rx::Unit&) {
#ifdef DW_HAS_COLLECTION_SCREEN
            if (auto* manager = gui->GuiManager.Value()) {
                manager->Show<CollectionScreen>(Nimbrel::Gui::DisplayMode::DialogHideScreen);
            }
#else
            (void)gui;
            eng::Log::Error("LobbyScreen: this build has no collection screen yet; the button shows nothing");
#endif
        }));
    }
    if (auto* play = _playBtn.Resolve(GameObject(), "LobbyScreen", "playBtn")) {
        // One start per show: a second tap while the level loads must not start it again.
        ButtonBindings().Add(play->OnClick().Take(1).Subscribe([game = _game, vibro = _vibro,
                                                                 sound = _sound](const eng::rx::Unit&) {
            game->StartGameplay.Execute();
            vibro->PlayVibration.Execute(0);
            sound->PlaySound.Execute(Managers::SoundType::ButtonClick);
        }));
    }
    // The collection button's second binding does nothing; it is kept so the bindings stay
    // as the game has always had them.
    if (collection != nullptr) ButtonBindings().Add(collection->OnClick().Subscribe([](const eng::rx::Unit&) {}));
}

bool LobbyScreen::OnAndroidBackButton() {
    auto* settings = GameObject().GetComponentInChildren<SettingsMenu>();
    eng::SceneObject* menu = settings != nullptr ? settings->settingsMenu() : nullptr;
    if (menu == nullptr || !menu->ActiveSelf()) return GuiController::OnAndroidBackButton();
    menu->SetActive(false);
    return true;
}

void LobbyScreen::CopyFrom(const LobbyScreen& other) {
    GuiController::CopyFrom(other);
    _playBtn.CopyFrom(other._playBtn, other.GameObject());
    _playBtnText.CopyFrom(other._playBtnText, other.GameObject());
    _devButton.CopyFrom(other._devButton, other.GameObject());
    _collectionButton.CopyFrom(other._collectionButton, other.GameObject());
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
