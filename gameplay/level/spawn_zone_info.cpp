/*
 * Puts one pooled fighter into the level for each enabled spawn point. The work is a single
 * coroutine: it waits for the shared game and data objects, spawns and places the fighter, pauses
 * briefly, then records it in the current level and activates it. Pool and fighter are held by
 * weak references and fetched again after a wait, because either may be destroyed in the meantime.
 * A missing pool or an unusable template is logged and leaves the point without a fighter.
 */
#include "gameplay/level/spawn_zone_info.h"

#include <string>

#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "engine/async/awaiters.h"
#include "engine/content/content_error.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/pool/pool_manager.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/characters/player_info.h"
#include "gameplay/level/fighter_layers.h"
#include "gameplay/level/fighters_pool.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

constexpr double kEnterDelaySeconds = 0.1;
constexpr std::int32_t kEnemyHealth = 100;
constexpr std::int32_t kBossAttacks = 4;  // a boss takes this many of the player's blows at spawn time

// The App's object: fighters live beside the level, not inside it.
eng::SceneObject* AppObject() {
    auto* systems = App::Systems();
    return systems != nullptr ? systems->Parent() : nullptr;
}

}  // namespace

eng::async::Task<> SpawnZoneInfo::OnInfoEnable() {
    _pool = eng::PoolManager::GetPool(kFightersPoolName);  // 1
    _game = co_await App::Common().ResolveAsync<CGame>();
    _data = co_await App::Common().ResolveAsync<Managers::CData>();
    // Fetched only after the awaits, so a pool destroyed during them shows up as null here.
    auto* pool = _pool.Get();
    if (pool == nullptr) {
        eng::Log::Error("SpawnZoneInfo on '" + eng::ui::ObjectPath(GameObject()) + "': there is no object pool \"" +
                        kFightersPoolName + "\" to spawn '" + spawnTemplateName + "' from; add it to the game scene");
        co_return;
    }
    auto& transform = GameObject().GetTransform();
    const glm::vec3 here = transform.Position();
    eng::SceneObject* made = nullptr;
    // Turns a content error into a log entry naming this point and its template, instead of
    // letting it escape the coroutine.
    try {
        made = &pool->Spawn(spawnTemplateName, here, glm::quat(1, 0, 0, 0), AppObject());  // 2
    } catch (const eng::ContentError& e) {
        eng::Log::Error("SpawnZoneInfo on '" + eng::ui::ObjectPath(GameObject()) + "': spawnTemplateName '" +
                        spawnTemplateName + "' cannot be spawned: " + e.what());
        co_return;
    }
    auto& fighter = *made;
    _spawned = &fighter;
    fighter.GetTransform().SetPosition(here);  // 3
    // Replaces the identity rotation given to Spawn. Rotation and scale are local to the fighter's
    // parent, whereas the position above is in world space.
    fighter.GetTransform().SetLocalEulerAngles(rotPos);
    fighter.GetTransform().SetLocalScale(glm::vec3(size));
    co_await eng::async::Delay(kEnterDelaySeconds);  // 4
    // The earlier reference to the fighter may dangle after the delay, so only the weak reference
    // is used from here.
    auto* spawned = _spawned.Get();
    if (spawned == nullptr) co_return;  // gone with its level meanwhile
    // Runs before activation, so an enemy's health and its entry in the level are already set when
    // the object becomes active.
    EnterLevel(*spawned);
    spawned->SetActive(true);  // 5
}

void SpawnZoneInfo::EnterLevel(eng::SceneObject& fighter) {
    LevelInfo* level = _game->CurrentLevel.Value();
    const int layer = fighter.Layer();
    // The fighter's layer decides its role, so a template on the wrong layer is not entered as
    // intended whatever the point's flags say.
    if (layer == eng::Layers::NameToLayer(kEnemyLayer)) {
        auto* enemy = fighter.GetComponent<CharactersInfo>();
        if (enemy == nullptr || level == nullptr) return;
        level->currentEnemys.push_back(enemy);
        enemy->hpBase = kEnemyHealth;
        enemy->HP = kEnemyHealth;
        if (isBoss) {
            enemy->isBoss = true;
            // Uses the attack value at this moment; later changes to it do not alter the boss. An
            // attack of 25 gives 4 * 25 = 100 health and 40 gives 160, and hpBase is set to match.
            enemy->HP = kBossAttacks * _data->Attack.Value();
            enemy->hpBase = enemy->HP;
            level->currentBoss = enemy;
        }
    } else if (layer == eng::Layers::NameToLayer(kPlayerLayer)) {
        // Becomes null if the object has no PlayerInfo, which SLevelState::CheckNextRound tests
        // for.
        if (level != nullptr) level->playerInfo = fighter.GetComponent<PlayerInfo>();
    }
}

}  // namespace Nimbrel::HyperCasualTemplate
