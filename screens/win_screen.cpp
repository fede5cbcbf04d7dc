/*
 * Fills the screen after a won level, on top of the continue button that the base class provides.
 * Init waits for the base and then for each service in turn, so the button is armed and the reward
 * written only when everything they use is there.
 */
#include "screens/win_screen.h"

#include <string>

#include "core/app.h"
#include "core/modules.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

using Corvane::Common::Modules::Modules;
using Corvane::Common::Modules::Vibrations::CVibrationsManager;

eng::async::Task<> WinScreen::Init() {
    co_await GuiController::Init();
    _game = co_await App::Common().ResolveAsync<CGame>();
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
    _vibro = co_await Modules::All().ResolveAsync<CVibrationsManager>();
    _sound = co_await App::Common().ResolveAsync<Managers::CSound>();
    // The handler captures its own copy of the game handle instead of the screen.
    ArmContinueButton([game = _game] { game->LoadNextLevel.Execute(); });
    // Without a label only the text is skipped; the sound still plays.
    if (auto* label = _rewardText.Resolve(GameObject(), "WinScreen", "rewardText")) {
        // Past the last entry the last one is paid, as the configuration promises.
        label->SetText(std::to_string(_config->Core().GetLevelReward(_game->LvlNum.Value())));
    }
    _sound->PlaySound.Execute(Managers::SoundType::LevelComplete);
}

void WinScreen::CopyFrom(const WinScreen& other) {
    CopyContinueScreenFrom(other);
    _rewardText.CopyFrom(other._rewardText, other.GameObject());
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
