/*
 * Drives a level by reacting to changes of the game state. Registering a LevelInfo subscribes to
 * those changes and, a frame later, sends the first GoNextPoint; each completed round then leads
 * to another round, the next enemy or a loss. Three bags with different lifetimes hold the work:
 * LifetimeDisposables has the shortcut clicks and the start routine, _lifetimeDisposables the
 * state subscription, and _ending the closing routine. The first two differ in name only by the
 * underscore and case, so take care which one is cleared.
 */
#include "gameplay/level/s_level_state.h"

#include <string>

#include "contracts/gameplay/c_game.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/async/awaiters.h"
#include "engine/async/routine.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/pool/pool_manager.h"
#include "engine/pool/spawn_pool.h"
#include "gameplay/cameras/clickable.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/characters/player_info.h"
#include "gameplay/level/fighters_pool.h"
#include "gameplay/level/informer.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

// Counted in game time: at a time scale of 0.5 the wait lasts 4 real seconds.
constexpr double kEndingSeconds = 2.0;

}  // namespace

eng::async::Task<> SLevelState::OnSystemEnable() {
    auto& common = App::Common();
    _config = co_await common.ResolveAsync<Managers::CConfig>();
    _game = co_await common.ResolveAsync<CGame>();
    _guiManager = co_await Corvane::Common::Modules::Modules::All().ResolveAsync<Nimbrel::Gui::CGUI>();
    _data = co_await common.ResolveAsync<Managers::CData>();
    _pool = eng::PoolManager::GetPool(kFightersPoolName);
    Utils::NimbrelLog::Log("SystemActive");
    // Has to follow the awaits, because OnInfoRegistered uses _game without a null check.
    if (LevelInfo* level = _game->CurrentLevel.Value()) level->SetEnabled(true);
}

void SLevelState::OnInfoRegistered(LevelInfo& info) {
    killBoss = false;
    _game->_gameState = Game_State::Empty;
    _info = &info;
    // Builds a click handler with its result fixed in advance, so the win and lose objects share
    // one body.
    const auto finish = [this](bool won) {
        return [this, won](const eng::rx::Unit&) { _game->OnLevelCompleted.Execute(won); };
    };
    if (info.winObj != nullptr) LifetimeDisposables.Add(info.winObj->OnClick.Subscribe(finish(true)));
    if (info.loseObj != nullptr) LifetimeDisposables.Add(info.loseObj->OnClick.Subscribe(finish(false)));
    // The game is passed as a parameter because a coroutine copies its parameters into its own
    // frame. A capture would live in the temporary lambda, which is gone by the time the routine
    // resumes.
    LifetimeDisposables.Add(eng::async::StartRoutine(
        [](std::shared_ptr<CGame> game) -> eng::async::Task<> {
            // The wait lets the subscription at the end of OnInfoRegistered be in place before
            // GoNextPoint is sent.
            co_await eng::async::NextFrame();
            game->GameState = Game_State::GoNextPoint;
        }(_game),
        "SLevelState.GoNextPoint"));
    // Kept out of LifetimeDisposables because RoundComplete clears that bag, and later rounds
    // still have to be heard.
    _lifetimeDisposables.Add(_game->GameState.Subscribe([this](Game_State state) { OnGameState(state); }));
}

void SLevelState::OnInfoRemoved(LevelInfo& /*info*/) { _lifetimeDisposables.Clear(); }

void SLevelState::OnGameState(Game_State state) {
    switch (state) {
        case Game_State::RoundComplete:
            LifetimeDisposables.Clear();  // the shortcut clicks end with the first round
            if (_info != nullptr) CheckNextRound(*_info);
            break;
        case Game_State::SessionFinishWin:
        case Game_State::SessionFinishLos:
            // Not in a bag that Finish clears: the ending goes on past Finish to OnLevelCompleted.
            _ending.Add(eng::async::StartRoutine(FinishSession(state == Game_State::SessionFinishWin),
                                                 "SLevelState.FinishSession"));
            break;
        case Game_State::Finish:
            _game->HideBarPanel.Execute();
            // Drops the state subscription before the state is set to Empty below, so this system
            // hears nothing more until another LevelInfo registers.
            _lifetimeDisposables.Clear();
            if (auto* informer = _game->Informer.Value()) informer->ResetRoundNumber();
            _game->RestartQuestionInfo.Execute();
            if (LevelInfo* level = _game->CurrentLevel.Value()) level->currentEnemys.clear();
            _game->GameState = Game_State::Empty;
            break;
        default: break;
    }
}

eng::async::Task<> SLevelState::FinishSession(bool won) {
    co_await eng::async::Delay(kEndingSeconds);
    eng::Engine::Current().GetTime().timeScale = 1;  // the boss fight may have slowed it
    // Finish goes out before OnLevelCompleted, so the teardown is asked for before listeners learn
    // the result.
    _game->GameState = Game_State::Finish;
    LifetimeDisposables.Clear();
    _game->OnLevelCompleted.Execute(won);
}

void SLevelState::CheckNextRound(LevelInfo& levelInfo) {
    // With no questions left the method returns without choosing a new state, so the level stays
    // at RoundComplete.
    if (_game->QuestionsCount.Value() < 1) {
        eng::Log::Warning("[SLevelState] The question pool is empty, so the level cannot go on: add \"key_Q\" terms "
                          "(a question, its right and its wrong answer) to the localization table");
        return;
    }
    if (levelInfo.playerInfo == nullptr || levelInfo.secondCharacterInfo == nullptr) {
        eng::Log::Error("[SLevelState] A round ended without a player or an enemy in the level: every level "
                        "template needs a player spawn point and its enemies on the layers \"Player\" and \"Enemy\"");
        return;
    }
    const auto p = levelInfo.playerInfo->HP;
    const auto e = levelInfo.secondCharacterInfo->HP;
    // From here on at least one side is below 1, so comparing the two values tells who is ahead.
    // Player 30 and enemy 40 play another round, 30 and 0 move on to the next point, 0 and 40
    // lose, and 0 and 0 change nothing.
    if (p >= 1 && e >= 1) {
        _game->GameState = Game_State::StartRound;
    } else if (p > e) {
        _game->GameState = Game_State::GoNextPoint;
    } else if (p < e) {
        _game->GameState = Game_State::SessionFinishLos;
        // Read again through _info, since subscribers may have reacted to the state change just
        // made.
        if (_info != nullptr && _info->secondCharacterInfo != nullptr) _info->secondCharacterInfo->Victory();
    }
}

}  // namespace Nimbrel::HyperCasualTemplate
