/*
 * Sets the fighter up at each enable from the stored upgrades, and turns its moves into randomly
 * drawn animator states through FighterStates. The linked parts have to be resolved at creation,
 * before the enable code and the moves use them.
 */
#include "gameplay/characters/player_info.h"

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "engine/animator/animator.h"
#include "engine/async/awaiters.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "gameplay/characters/fighter_states.h"

namespace Nimbrel::HyperCasualTemplate {

void PlayerInfo::OnCreate() { links.Resolve(GameObject(), "PlayerInfo"); }

eng::async::Task<> PlayerInfo::OnInfoEnable() {
    // Die() switches the animator off, so a fighter that is enabled again needs it back on before
    // a move can show.
    if (anim != nullptr) anim->SetEnabled(true);
    _game = co_await App::Common().ResolveAsync<CGame>();
    _data = co_await App::Common().ResolveAsync<Managers::CData>();
    isLive = true;
    if (canvasBar != nullptr) canvasBar->SetActive(false);
    if (anim != nullptr) anim->SetSpeed(1);
    // Copies taken at this moment: an upgrade stored later reaches power and hpBase at the next
    // enable.
    power = _data->Attack.Value();
    hpBase = HP = _data->Health.Value();
    if (lineHpBar != nullptr) lineHpBar->SetFillAmount(1);
}

void PlayerInfo::Attack() { FighterStates::PlayRandom(anim, FighterStates::kAttack, FighterStates::kMoveFade); }
void PlayerInfo::Idle() { FighterStates::PlayRandom(anim, FighterStates::kIdle, FighterStates::kIdleFade); }
void PlayerInfo::Run() { FighterStates::PlayRandom(anim, FighterStates::kRun, FighterStates::kMoveFade); }
void PlayerInfo::Damage() { FighterStates::PlayRandom(anim, FighterStates::kDamage, FighterStates::kMoveFade); }
void PlayerInfo::Victory() { FighterStates::PlayRandom(anim, FighterStates::kPlayerVictory, FighterStates::kMoveFade); }
void PlayerInfo::Die() { FighterStates::Stop(anim); }

}  // namespace Nimbrel::HyperCasualTemplate
