#pragma once
// LevelInfo: the root info of a level template instance — its authored description and
// its run-time state. Carried by CGame::CurrentLevel, so it lives beside the contract.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/info_systems/base_info.h"
#include "engine/rx/composite_disposable.h"

namespace eng {
class SceneObject;
class Transform;
}
namespace Nimbrel::HyperCasualTemplate::Managers {
class CData;
}

namespace Nimbrel::HyperCasualTemplate {

class CGame;
class Clickable;
class CharactersInfo;
class PlayerInfo;
class SpawnZoneInfo;

// Fields in the order the level flow declares them. The authored ones come from the level
// template; the run-time ones are filled by the spawn points and the systems.
class LevelInfo : public Corvane::Common::InfoSystems::InfoImplementation::BaseInfo<LevelInfo> {
public:
    Clickable* winObj = nullptr;   // a click ends the level as won
    Clickable* loseObj = nullptr;  // a click ends the level as lost
    bool showTutorial = false;     // the level shows the tutorial finger
    eng::Transform* tutorFingerPos = nullptr;  // authored; not read
    std::string playerName;        // authored; not read
    std::string enemyName;         // authored; not read
    std::int32_t hpNumsPlayer = 0;  // the totals the bar panel's reset texts show
    std::int32_t hpNumsEnemy = 0;
    std::vector<SpawnZoneInfo*> spawnPoints;  // created empty; not read
    std::vector<eng::Transform*> levelPointPositions;  // walking target of currentEnemys[i]
    bool playerWinRound = false;   // the player's last answer was right
    bool enemyWinRound = false;    // cleared with playerWinRound; not otherwise used
    PlayerInfo* playerInfo = nullptr;
    CharactersInfo* secondCharacterInfo = nullptr;  // the enemy faced now
    std::string Game_State;        // "" at creation; not read
    std::shared_ptr<CGame> _game;  // resolved when the info is enabled
    bool afterFatallity = false;   // reset when enabled; nothing sets it
    eng::SceneObject* topPanel = nullptr;        // authored; not read
    eng::SceneObject* CanvasConfetti = nullptr;  // authored; not read
    std::int32_t indexCurrentEnemy = -1;  // the enemy walked to or fought; -1 before the first
    std::vector<CharactersInfo*> currentEnemys;  // boss included, in spawn order
    CharactersInfo* currentBoss = nullptr;
    eng::rx::CompositeDisposable _bossDisposable;  // cleared when the boss fight releases the level
    std::shared_ptr<Managers::CData> _data;        // resolved when the info is enabled

    // Authored in content as paths below the level's root, resolved when the level wakes
    // (its tree is complete then): levelPointPositions, tutorFingerPos, winObj, loseObj. A
    // path that names no object (or none with a Clickable) is logged naming the field and
    // `authoredAt` ("file: field").
    std::vector<std::string> levelPointPaths;
    std::string tutorFingerPath;
    std::string winObjPath;
    std::string loseObjPath;
    std::string authoredAt;

    // The Clickable on an object, or null: set by the gameplay's registration, since
    // Clickable is the gameplay's class and this layer may not see it.
    static inline Clickable* (*FindClickable)(eng::SceneObject& object) = nullptr;

protected:
    // Resolves the authored paths.
    void OnCreate() override;
    // Awaits CGame, sets afterFatallity false and indexCurrentEnemy -1, then awaits CData.
    eng::async::Task<> OnInfoEnable() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
