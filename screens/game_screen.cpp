#include "screens/game_screen.h"

#include "contracts/gameplay/game_state.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

eng::async::Task<> GameScreen::Init() {
    co_await FingerHintController::Init();
    LifetimeDisposables().Add(Game()->GameState.Subscribe([this](const Game_State& state) {
        const eng::SceneObject* finger = tutorialFingerGO();
        if (state == Game_State::Boss && finger != nullptr && finger->ActiveSelf()) PutFingerAway();
    }));
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
