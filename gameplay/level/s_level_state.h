#pragma once
// SLevelState: the level's state machine around the rounds. It starts the level when it
// receives the LevelInfo, decides after every round whether the level goes on, moves to
// the next enemy or is lost, and runs the endings and the teardown.
#include <memory>
#include <string>
#include <vector>

#include "contracts/gameplay/game_state.h"
#include "contracts/gameplay/level_info.h"
#include "core/info_systems/base_system.h"
#include "engine/async/task.h"
#include "engine/object.h"
#include "engine/rx/composite_disposable.h"

namespace eng {
class SpawnPool;
}
namespace Nimbrel::Gui {
class CGUI;
}
namespace Nimbrel::HyperCasualTemplate::Managers {
class CConfig;
class CData;
}  // namespace Nimbrel::HyperCasualTemplate::Managers

namespace Nimbrel::HyperCasualTemplate {

class CGame;

// Lifecycle, in order:
//   1. enable: await CConfig, CGame, CGUI (Modules::All) and CData; look up the fighters'
//      pool; log "SystemActive"; enable the LevelInfo of CGame::CurrentLevel;
//   2. LevelInfo received: clear killBoss; CGame::_gameState = Empty; keep the info; bind
//      winObj / loseObj clicks to OnLevelCompleted(true / false) into the base bag; next
//      frame GameState = GoNextPoint; hear GameState into _lifetimeDisposables;
//   3. LevelInfo removed: clear _lifetimeDisposables.
// GameState: RoundComplete clears the base bag, then CheckNextRound; SessionFinishWin and
// SessionFinishLos start the ending (2 s game time, time scale 1, Finish, clear the base
// bag, OnLevelCompleted); Finish tears the round state down and sets Empty.
class SLevelState : public Corvane::Common::InfoSystems::BaseSystem<LevelInfo> {
public:
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Nimbrel::Gui::CGUI> _guiManager;
    std::shared_ptr<Managers::CData> _data;
    LevelInfo* _info = nullptr;           // the registered LevelInfo
    eng::WeakRef<eng::SpawnPool> _pool;   // the fighters' pool
    std::vector<std::string> takenMaterials;  // created empty; not used
    eng::rx::DisposableBag _lifetimeDisposables;  // the GameState subscription
    bool killBoss = false;                // reset when a level registers; not read

    // The round decision at RoundComplete: nothing while CGame::QuestionsCount < 1; both
    // fighters alive: StartRound; the enemy dead: GoNextPoint; the player dead:
    // SessionFinishLos, then the enemy's victory animation; both dead alike: nothing.
    void CheckNextRound(LevelInfo& levelInfo);

protected:
    using BaseSystem::OnInfoRemoved;  // the framework's overloads stay visible
    eng::async::Task<> OnSystemEnable() override;
    void OnInfoRegistered(LevelInfo& info) override;
    void OnInfoRemoved(LevelInfo& info) override;

private:
    void OnGameState(Game_State state);
    // The win (true) or lose ending: 2 s of game time, then Finish and OnLevelCompleted.
    eng::async::Task<> FinishSession(bool won);

    eng::rx::DisposableBag _ending;  // the ending routine; it outlives the Finish teardown
};

}  // namespace Nimbrel::HyperCasualTemplate
