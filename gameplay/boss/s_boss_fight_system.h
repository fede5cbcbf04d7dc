#pragma once
// SBossFightSystem: the tap fight against the level's boss. Taps fill CGame::TapIndex; a tap
// made while it is above 2 makes the player kick; the boss kicks every two seconds on its
// own. Both kicks land on their clip's hit frame, relayed through CGame::AnimationStayPlayer
// and CGame::AnimationStayBoss.
#include <memory>
#include <string>

#include "contracts/gameplay/game_state.h"
#include "contracts/gameplay/level_info.h"
#include "core/info_systems/base_system.h"
#include "engine/async/task.h"
#include "engine/object.h"
#include "engine/rx/composite_disposable.h"
#include "gameplay/part_links.h"

namespace eng {
class SceneObject;
class SpawnPool;
}  // namespace eng
namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui
namespace Nimbrel::HyperCasualTemplate::Managers {
class CConfig;
class CData;
}  // namespace Nimbrel::HyperCasualTemplate::Managers

namespace Nimbrel::HyperCasualTemplate {

class CGame;
class CharactersInfo;
class PlayerInfo;

// Lifecycle, in order:
//   enable          look up the fighters' pool; await CGame, CData, CConfig;
//   LevelInfo in    1. both boss relays ""; the panel off; clear _animationDisposables2;
//                   2. wait until GameState is Boss (the current value counts), then
//                   3. the boss's and the player's overhead bars on;
//                   4. tapButton's clicks to the tap (_buttonDisposable, cleared first);
//                   5. hear GameState into the LevelInfo's own bag (Boss at once);
//                   6. BossDamagCounter(player);
//                   7. the boss kicks now and every 2 s while GameState is Boss (_bossDisposable);
//                   8. the two hit handlers (_animationDisposables, _animationDisposables2);
//                   9. EnergyBarReaction() every physics step (_animationDisposables2);
//   LevelInfo out   clear its _bossDisposable, the boss's timer and the tap binding (also
//                   without a Finish, as after a shortcut click); both boss relays "".
// GameState: Boss shows the panel and restarts the tap tutorial; Finish hides the panel,
// ends the tap binding and the boss's timer and forgets the boss.
// Keyboard: while GameState is Boss, Space presses tapButton as a tap would.
class SBossFightSystem final : public Corvane::Common::InfoSystems::BaseSystem<LevelInfo> {
public:
    // Fields in the order the boss fight declares them.
    eng::SceneObject* bossFightPanel = nullptr;
    eng::ui::Button* tapButton = nullptr;
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CData> _data;
    std::shared_ptr<Managers::CConfig> _config;
    eng::WeakRef<eng::SpawnPool> _pool;             // the fighters' pool; looked up, not used
    eng::rx::DisposableBag _buttonDisposable;       // the tap binding
    eng::rx::DisposableBag _bossDisposable;         // the boss's attack timer
    eng::rx::DisposableBag _tapIndexDisposable;     // the energy's drain
    eng::rx::DisposableBag _animationDisposables;   // the boss's hit handler
    eng::rx::DisposableBag _animationDisposables2;  // the player's hit handler and the energy bar
    bool playerGetDamage = false;                   // not used
    bool playerSetAttack = false;                   // not used
    bool blockerDoubleAttack = false;               // set and cleared around each boss hit; not read
    bool blockerDoubleAttack2 = false;              // the same for the player's hits
    eng::ui::Image* lineBarEnergy = nullptr;

    // The three parts above as content names them: paths below this system's object (the
    // panel goes under it), filled in when it wakes.
    PartLinks links;

    // Each frame from now on the energy drains (while above 0); a tap on energy above 2
    // makes the player kick at animationSpeedFightingWithBoss and empties the energy 1 ms later.
    void MixLogicaPlayerAttakAndGetDamage();
    // The boss's blow for this fight: the player's HP / bossPower, truncated (0 for 0).
    void BossDamagCounter(PlayerInfo& player);
    // The boss loses CData.Attack; the bar of currentEnemys[indexCurrentEnemy] its share.
    void ApplyDamageBoss(PlayerInfo& attacker, CharactersInfo& defending);
    // The player loses the boss's power; the player's bar its share.
    void ApplyDamagePlayer(CharactersInfo& attacker, PlayerInfo& defending);
    // lineBarEnergy's fill = TapIndex × 0.5 (full at 2).
    void EnergyBarReaction();

    // What one click of tapButton does.
    void Tap();

protected:
    using BaseSystem::OnInfoRemoved;  // the framework's overloads stay visible
    // Fills the linked parts.
    void OnCreate() override;
    eng::async::Task<> OnSystemEnable() override;
    // The fight of a disabled system stops where it is: no tap, drain, timer or handler stays.
    void OnSystemDisable() override;
    void OnInfoRegistered(LevelInfo& info) override;
    void OnInfoRemoved(LevelInfo& info) override;

private:
    // Steps 2 to 9 of receiving the level.
    eng::async::Task<> RunFight(LevelInfo& level);
    void OnGameState(Game_State state);
    void OnBossHit(const std::string& value);
    void OnPlayerHit(const std::string& value);
    void PressTapByKeyboard();
    // CGame::CurrentLevel, or null.
    LevelInfo* Level() const;
    // The level's boss and player, or false (logged) when either is missing.
    bool Fighters(LevelInfo*& level, const char* during) const;
};

}  // namespace Nimbrel::HyperCasualTemplate
