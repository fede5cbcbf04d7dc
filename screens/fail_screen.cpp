/*
 * Sets up the screen of a lost level. The contracts are awaited before the button is armed and the
 * sound is played, because both steps use them.
 */
#include "screens/fail_screen.h"

#include "core/app.h"
#include "core/modules.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

using Corvane::Common::Modules::Modules;
using Corvane::Common::Modules::Vibrations::CVibrationsManager;

eng::async::Task<> FailScreen::Init() {
    co_await GuiController::Init();
    _game = co_await App::Common().ResolveAsync<CGame>();
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
    _sound = co_await App::Common().ResolveAsync<Managers::CSound>();
    _vibro = co_await Modules::All().ResolveAsync<CVibrationsManager>();
    // Captures a copy of _game, so a press does not read the screen's field.
    ArmContinueButton([game = _game] { game->RestartLevel.Execute(false); });
    _sound->PlaySound.Execute(Managers::SoundType::LevelFailed);
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
