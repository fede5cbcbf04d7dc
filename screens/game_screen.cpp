/*
 * Feeds the game's state into the finger hint as a second source of taps. The base Init comes
 * first, since it sets Game().
 */
#include "screens/game_screen.h"

#include "contracts/gameplay/game_state.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

eng::async::Task<> GameScreen::Init() {
    co_await FingerHintController::Init();
    LifetimeDisposables().Add(Game()->GameState.Subscribe([this](const Game_State& state) {
        const eng::SceneObject* finger = tutorialFingerGO();
        // PutFingerAway kills the pulse, so later states are ignored here.
        if (finger == nullptr || !finger->ActiveSelf() || !FingerTween().IsActive()) return;
        if (state == Game_State::StartFight) CountTap();
        if (state == Game_State::Boss) PutFingerAway();
    }));
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
