#pragma once
// SpawnZoneInfo: a spawn point of a level template. When the level instance is made it
// takes its fighter from the fighters' pool and, a tenth of a second later, enters it in
// the level: an enemy (or the boss) in fighting order, or the player.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "core/info_systems/base_info.h"
#include "engine/async/task.h"
#include "engine/object.h"

namespace eng {
class SceneObject;
class SpawnPool;
}  // namespace eng
namespace Nimbrel::HyperCasualTemplate::Managers {
class CData;
}

namespace Nimbrel::HyperCasualTemplate {

class CGame;

// Fields in the order the level flow declares them. Authored: spawnTemplateName, size,
// rotPos, isEnemy, isBoss; the rest is resolved when the point is enabled.
class SpawnZoneInfo : public Corvane::Common::InfoSystems::InfoImplementation::BaseInfo<SpawnZoneInfo> {
public:
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CData> _data;
    std::string spawnTemplateName;        // the fighter's template in the fighters' pool
    eng::WeakRef<eng::SpawnPool> _pool;   // the fighters' pool (kFightersPoolName)
    float size = 1.0f;                    // uniform local scale of the spawned fighter
    glm::vec3 rotPos{0.0f};               // local Euler angles in degrees
    bool isEnemy = false;                 // authored; not read
    bool isBoss = false;                  // the spawned enemy is the level's boss

    // The fighter this point spawned, while it lives; null before the spawn.
    eng::SceneObject* Spawned() const { return _spawned.Get(); }

protected:
    // Steps, in order: look up the pool, await CGame and CData; spawn at this point's
    // world position under the App's object; place, turn and scale it; after 0.1 s of game
    // time enter it in CGame::CurrentLevel by its layer ("Enemy", "Player"); activate it.
    eng::async::Task<> OnInfoEnable() override;

private:
    // Step 4: an "Enemy" joins CurrentLevel.currentEnemys (the boss also as currentBoss),
    // the "Player" becomes CurrentLevel.playerInfo; any other layer joins nothing.
    void EnterLevel(eng::SceneObject& fighter);

    eng::WeakRef<eng::SceneObject> _spawned;
};

}  // namespace Nimbrel::HyperCasualTemplate
