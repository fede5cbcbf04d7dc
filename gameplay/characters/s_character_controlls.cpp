/*
 * Drives a level's encounters by reacting to the game state and setting the next one. GoNextPoint
 * picks the enemy and starts the walk, arrival sets StartRound or Boss, and StartFight lets one
 * side strike and schedules RoundComplete. A strike deals no damage itself: it subscribes to
 * AnimationStay, and the hit is applied when the clip reports "Attack". Walk, attack handler and
 * state subscription sit in separate bags so that each can end without the others. The contracts
 * awaited on enable must be there before a level registers, because the handlers use them
 * unchecked.
 */
#include "gameplay/characters/s_character_controlls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "engine/animator/animator.h"
#include "engine/async/awaiters.h"
#include "engine/async/main_loop.h"
#include "engine/async/routine.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "gameplay/animation_events/animation_info.h"
#include "gameplay/animation_events/character_effects.h"
#include "gameplay/animation_events/hit_effects.h"
#include "gameplay/characters/fighter_arithmetic.h"
#include "gameplay/panel/overhead_bar.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

constexpr float kArrivalDistance = 0.5f;
constexpr double kRoundSeconds = 2;
const std::string kAttack = "Attack";

using HitEffects::ShowSplash;
using HitEffects::ShowStars;
using HitEffects::StartRagdoll;

// Works from the bar's present fill, not from the HP, so it has to run once for each hit that
// counts. A fighter without a bar is skipped.
void ShrinkBar(eng::ui::Image* bar, std::int32_t hpBase, std::int32_t damage) {
    if (bar != nullptr) bar->SetFillAmount(OverheadBar::FillAfterHit(bar->FillAmount(), damage, hpBase));
}

// Lands exactly on `to` once it is within one step, so it never overshoots: with maxStep 0.06, 0
// toward 10 gives 0.06, and 9.97 toward 10 gives 10.
float MoveToward(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

eng::async::Task<> SCharacterControlls::OnSystemEnable() {
    auto& common = App::Common();
    _game = co_await common.ResolveAsync<CGame>();
    _data = co_await common.ResolveAsync<Managers::CData>();
    _config = co_await common.ResolveAsync<Managers::CConfig>();
}

void SCharacterControlls::OnSystemDisable() {
    _moveDisposables.Clear();
    _animationDisposables.Clear();
}

// The walk uses _player while the fight and the player's bar read level->playerInfo, so both are
// set. Without a current level, just _player is.
void SCharacterControlls::OnInfoRegistered(PlayerInfo& info) {
    _player = &info;
    if (LevelInfo* level = Level()) level->playerInfo = &info;
}

void SCharacterControlls::OnInfoRegistered(CharactersInfo& info) { _charactersInfo.push_back(&info); }

void SCharacterControlls::OnInfoRegistered(LevelInfo& /*info*/) {
    _game->AnimationStay.SetValue("");
    // Drops the subscription of the level before, or each state would be handled twice.
    _lifetimeDisposables.Clear();
    _lifetimeDisposables.Add(_game->GameState.Subscribe([this](const Game_State& state) { OnGameState(state); }));
}

void SCharacterControlls::OnInfoRemoved(LevelInfo& /*info*/) { _game->AnimationStay.SetValue(""); }

LevelInfo* SCharacterControlls::Level() const { return _game ? _game->CurrentLevel.Value() : nullptr; }

CharactersInfo* SCharacterControlls::CurrentEnemy(LevelInfo& level, const char* during) const {
    const auto index = level.indexCurrentEnemy;
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    if (index >= 0 && static_cast<std::size_t>(index) < level.currentEnemys.size() &&
        level.currentEnemys[static_cast<std::size_t>(index)] != nullptr) {
        return level.currentEnemys[static_cast<std::size_t>(index)];
    }
    eng::Log::Error("SCharacterControlls (" + std::string(during) + "): the level has no enemy number " +
                    std::to_string(index) + " (currentEnemys holds " + std::to_string(level.currentEnemys.size()) +
                    "); give the level template a spawn point and a walking point for every meeting");
    return nullptr;
}

void SCharacterControlls::OnGameState(Game_State state) {
    LevelInfo* level = Level();
    switch (state) {
        case Game_State::GoNextPoint:
            if (level != nullptr) GoNextPoint(*level);
            break;
        case Game_State::StartFight:
            if (level != nullptr) StartFight(*level);
            break;
        // Ends the subscription from inside its own callback; the next level to register
        // subscribes again.
        case Game_State::Finish: _lifetimeDisposables.Clear(); break;
        default: break;
    }
}

void SCharacterControlls::GoNextPoint(LevelInfo& level) {
    if (_player == nullptr) {
        eng::Log::Error(
            "SCharacterControlls: GoNextPoint without a player fighter; the level needs a Player spawn point");
        return;
    }
    if (_player->canvasBar != nullptr) _player->canvasBar->SetActive(false);
    // Advanced before the checks below, so the index has moved on even when one of them returns
    // early.
    level.indexCurrentEnemy += 1;
    const auto index = static_cast<std::size_t>(level.indexCurrentEnemy);
    CharactersInfo* enemy = CurrentEnemy(level, "GoNextPoint");
    if (enemy == nullptr) return;
    if (index >= level.levelPointPositions.size() || level.levelPointPositions[index] == nullptr) {
        eng::Log::Error("SCharacterControlls (GoNextPoint): the level has no walking point number " +
                        std::to_string(index) + " (levelPointPositions holds " +
                        std::to_string(level.levelPointPositions.size()) + ")");
        return;
    }
    eng::Transform& target = *level.levelPointPositions[index];
    WalkPlayerAnimation(*_player, target);
    MovePlayer(*_player, target);
    level.secondCharacterInfo = enemy;
    // A boss keeps its own power. For the others, hpBase 100 and a count of 3 give 100 / 3 + 1 =
    // 34, so the third hit brings the total to 102 and fells the player.
    if (!enemy->isBoss) {
        enemy->power = FighterArithmetic::EnemyPower(_player->hpBase, _config->Core().countAttackBeforPlayerDie);
    }
}

void SCharacterControlls::StartFight(LevelInfo& level) {
    PlayerInfo* player = level.playerInfo;
    CharactersInfo* enemy = level.secondCharacterInfo;
    if (player == nullptr || enemy == nullptr) {
        eng::Log::Error("SCharacterControlls (StartFight): the level has no " +
                        std::string(player == nullptr ? "player fighter" : "enemy faced now") + " to fight");
    } else if (level.playerWinRound) {
        // Without a player win the enemy strikes, also when neither side's flag is set.
        FightingSession(*player, *enemy);
    } else {
        LifetimeDisposables.Add(eng::async::StartRoutine(EnemyStrikesNextFrame(*enemy, *player), "EnemyStrikes"));
    }
    // The flags are used up once the striker is chosen, so the next round starts without a winner.
    // RoundComplete is scheduled even if a fighter was absent, which keeps the states moving.
    level.playerWinRound = false;
    level.enemyWinRound = false;
    LifetimeDisposables.Add(eng::async::StartRoutine(CompleteRoundLater(), "RoundComplete"));
}

eng::async::Task<> SCharacterControlls::EnemyStrikesNextFrame(CharactersInfo& enemy, PlayerInfo& player) {
    co_await eng::async::NextFrame();
    // Checked after the wait, because the enemy may have died during that frame.
    if (enemy.isLive) FightingSession(enemy, player);
}

// Ends the round by the clock, whether or not the attack clip has reported its hit.
eng::async::Task<> SCharacterControlls::CompleteRoundLater() {
    co_await eng::async::Delay(kRoundSeconds);
    _game->GameState.SetValue(Game_State::RoundComplete);
}

void SCharacterControlls::WalkPlayerAnimation(PlayerInfo& player, eng::Transform& targetPos) {
    player.Run();
    player.GameObject().GetTransform().LookAt(targetPos.Position());
}

void SCharacterControlls::MovePlayer(PlayerInfo& player, eng::Transform& targetPos) {
    auto step = [this, &player, &targetPos](const eng::rx::Unit&) {
        eng::Transform& self = player.GameObject().GetTransform();
        const glm::vec3 target = targetPos.Position();
        const glm::vec3 at = self.Position();
        if (glm::distance(target, at) > kArrivalDistance) {
            inTargetPoint = false;
            // A fixed step of 0.02 s at speed 3 gives a reach of 0.06 on each axis, so a diagonal
            // walk covers more ground per step than a straight one.
            const float reach = static_cast<float>(eng::Engine::Current().GetTime().fixedDeltaTime) * speedPlayer;
            self.SetPosition({MoveToward(at.x, target.x, reach), MoveToward(at.y, target.y, reach),
                              MoveToward(at.z, target.z, reach)});
            return;
        }
        // Guards the arrival branch, so the idle clips and the state change happen once per walk.
        if (inTargetPoint) return;
        LevelInfo* level = Level();
        CharactersInfo* enemy = level != nullptr ? CurrentEnemy(*level, "arrival") : nullptr;
        player.Idle();
        if (enemy != nullptr) {
            enemy->Idle();
            enemy->GameObject().GetTransform().LookAt(at);
            _game->GameState.SetValue(enemy->isBoss ? Game_State::Boss : Game_State::StartRound);
        }
        inTargetPoint = true;
        // Comes last because it removes the subscription that this lambda is running from.
        _moveDisposables.Clear();
    };
    _moveDisposables.Add(eng::async::MainLoop::Current().EveryFixedUpdate().Subscribe(step));
}

void SCharacterControlls::FightingSession(PlayerInfo& player1, CharactersInfo& player2) {
    // Ends the handler of the attack before, so that one "Attack" is not answered by two sessions.
    _animationDisposables.Clear();
    blockerDoubleAttack = false;
    player1.Attack();
    _animationDisposables.Add(_game->AnimationStay.Subscribe([this, &player1, &player2](const std::string& value) {
        if (value == kAttack && !player2.isBoss) {
            // Has to come before the HP test, which decides between death and the damage clip. A
            // boss is passed over by this handler.
            ApplyDamage(player1, player2);
            ShowSplash(player2.anim);
            if (player2.HP <= 0) {
                ShowStars(player2.GameObject());
                player2.Die();
                player2.HeadExplode();
                StartRagdoll(player2.anim);
                // EnemyStrikesNextFrame reads this flag to keep a dead enemy from striking.
                player2.isLive = false;
                // Shown for the rounds against it (the quiz system), gone with it.
                if (player2.canvasBar != nullptr) player2.canvasBar->SetActive(false);
            } else {
                player2.Damage();
            }
            blockerDoubleAttack = true;
        }
        // Clears the value whatever it was, so a handled "Attack" does not stay behind in the
        // property.
        _game->AnimationStay.SetValue("");
    }));
}

void SCharacterControlls::FightingSession(CharactersInfo& player1, PlayerInfo& player2) {
    _animationDisposables.Clear();
    // The enemy's ApplyDamage does not look at this flag, so a clip with two "Attack" events takes
    // power from the player twice.
    blockerDoubleAttack2 = false;
    player1.Attack();
    _animationDisposables.Add(_game->AnimationStay.Subscribe([this, &player1, &player2](const std::string& value) {
        if (value == kAttack) {
            ApplyDamage(player1, player2);
            ShowSplash(player2.anim);
            if (player2.HP <= 0) {
                ShowStars(player2.GameObject());
                // Disables the animator first, so the clip no longer poses the parts that the
                // ragdoll is to move.
                player2.Die();
                StartRagdoll(player2.anim);
                player2.isLive = false;
                if (player2.canvasBar != nullptr) player2.canvasBar->SetActive(false);
                player1.Victory();
            } else {
                player2.Damage();
            }
            blockerDoubleAttack2 = true;
        }
        _game->AnimationStay.SetValue("");
    }));
}

void SCharacterControlls::ApplyDamage(PlayerInfo& /*attacker*/, CharactersInfo& defending) {
    // Lets the first hit of an attack through; FightingSession opens the gate again for the next
    // one.
    if (blockerDoubleAttack) return;
    blockerDoubleAttack = true;
    const std::int32_t attack = _data->Attack.Value();
    std::int32_t damage = 0;
    if (defending.isBoss) {
        damage = attack;
        defending.HP -= attack;
    } else {
        // The HP is noted before it is zeroed, because the bar needs the amount removed: from 40
        // HP, damage is 40.
        damage = defending.HP;
        defending.HP = 0;
    }
    if (LevelInfo* level = Level()) {
        // The bar is looked up through the level's current index, while the HP is taken from
        // `defending`; GoNextPoint makes both the same enemy.
        if (CharactersInfo* faced = CurrentEnemy(*level, "the player's hit"))
            ShrinkBar(faced->lineHpBar, defending.hpBase, damage);
    }
    // A boss with 30 HP hit for 50 stands at -20 until this raises it to 0; the bar was given the
    // full 50.
    defending.HP = std::max(defending.HP, 0);
}

void SCharacterControlls::ApplyDamage(CharactersInfo& attacker, PlayerInfo& defending) {
    defending.HP -= attacker.power;
    LevelInfo* level = Level();
    if (level != nullptr && level->playerInfo != nullptr) {
        ShrinkBar(level->playerInfo->lineHpBar, defending.hpBase, attacker.power);
    }
    // Clamped after the bar has been updated: 32 HP less a power of 34 is -2, stored as 0, which
    // the caller's HP test takes as death.
    defending.HP = std::max(defending.HP, 0);
}

}  // namespace Nimbrel::HyperCasualTemplate
