#pragma once
// SCharacterControlls: walks the player from point to point and plays out each round's
// blow; the damage lands when the attacker's clip reaches its hit frame (CGame::AnimationStay).
#include <memory>
#include <vector>

#include "contracts/gameplay/game_state.h"
#include "contracts/gameplay/level_info.h"
#include "core/info_systems/base_system.h"
#include "engine/rx/composite_disposable.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/characters/player_info.h"

namespace eng {
class Transform;
}
namespace Nimbrel::HyperCasualTemplate::Managers {
class CConfig;
class CData;
}  // namespace Nimbrel::HyperCasualTemplate::Managers

namespace Nimbrel::HyperCasualTemplate {

class CGame;

// Steps on GameState:
//   GoNextPoint  hide the player's bar; next index; run to levelPointPositions[index];
//                secondCharacterInfo = currentEnemys[index]; a regular enemy's power =
//                player.hpBase / countAttackBeforPlayerDie + 1 (a divisor of 0 gives 1);
//   (arrival)    within 0.5 of the point: both idle, the enemy faces the player,
//                Boss or StartRound once;
//   StartFight   the round's winner strikes (the enemy one frame later, if alive);
//                RoundComplete 2 s later (game time);
//   Finish       the state subscription ends.
class SCharacterControlls final
    : public Corvane::Common::InfoSystems::BaseSystem<CharactersInfo, PlayerInfo, LevelInfo> {
public:
    eng::rx::DisposableBag _lifetimeDisposables;
    eng::rx::DisposableBag _animationDisposables;  // the handler of the running attack
    eng::rx::DisposableBag _moveDisposables;       // the walk
    eng::rx::DisposableBag _bossDisposable;        // not used
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CData> _data;
    std::shared_ptr<Managers::CConfig> _config;
    PlayerInfo* _player = nullptr;
    bool blockerDoubleAttack = false;              // the player's current attack has dealt its damage
    bool blockerDoubleAttack2 = false;             // the same for the enemy's; set and reset only
    float speedPlayer = 3;                         // walking speed, units per second
    std::vector<CharactersInfo*> _charactersInfo;  // every enemy registered this level
    bool inTargetPoint = false;                    // the player stands at the current point

    // Copies carry no state: a copy meets its infos afresh.
    void CopyFrom(const SCharacterControlls&) {}

    // The enemies registered this level: the game manager resets their heads and empties it.
    std::vector<CharactersInfo*>& charactersInfo() { return _charactersInfo; }

    // The player kicks: damage once, on the first "Attack" of its clip.
    void FightingSession(PlayerInfo& player1, CharactersInfo& player2);
    // The enemy kicks: damage on every "Attack" of its clip.
    void FightingSession(CharactersInfo& player1, PlayerInfo& player2);
    // A regular enemy loses all its HP, the boss CData.Attack; its bar shrinks by the
    // fraction of hpBase removed (32-bit floats); HP never below 0.
    void ApplyDamage(PlayerInfo& attacker, CharactersInfo& defending);
    // The player loses attacker.power; the player's bar shrinks likewise.
    void ApplyDamage(CharactersInfo& attacker, PlayerInfo& defending);
    // Run() and face the target.
    void WalkPlayerAnimation(PlayerInfo& player, eng::Transform& targetPos);
    // Each physics step until arrival: each axis at most step × speedPlayer nearer.
    void MovePlayer(PlayerInfo& player, eng::Transform& targetPos);

protected:
    using BaseSystem::OnInfoRemoved;  // the framework's overloads stay visible
    // Awaits CGame, CData, CConfig.
    eng::async::Task<> OnSystemEnable() override;
    // Ends the walk and the attack handler: a level left mid-walk (a shortcut click) must not
    // move a pooled fighter or set a state afterwards.
    void OnSystemDisable() override;
    void OnInfoRegistered(CharactersInfo& info) override;
    void OnInfoRegistered(PlayerInfo& info) override;
    void OnInfoRegistered(LevelInfo& info) override;
    void OnInfoRemoved(LevelInfo& info) override;

private:
    void OnGameState(Game_State state);
    void GoNextPoint(LevelInfo& level);
    void StartFight(LevelInfo& level);
    eng::async::Task<> EnemyStrikesNextFrame(CharactersInfo& enemy, PlayerInfo& player);
    eng::async::Task<> CompleteRoundLater();
    // CGame::CurrentLevel, or null.
    LevelInfo* Level() const;
    // currentEnemys[indexCurrentEnemy], or null (logged) when the index is outside the list.
    CharactersInfo* CurrentEnemy(LevelInfo& level, const char* during) const;
};

}  // namespace Nimbrel::HyperCasualTemplate
