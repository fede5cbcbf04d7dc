/*
 * Carries the game from start-up through lobby, play and result, and back to the lobby. Enable
 * gathers the contracts one await at a time, binds CGame's commands to the methods here and makes
 * the first level, and only then registers CGame, so whoever awaits that contract finds a level in
 * place. From then on the commands drive the flow: StartGameplay opens play, OnLevelCompleted ends
 * it, and LoadNextLevel or RestartLevel run LoadLevel again. _loadingQueueFinished splits
 * LoadLevel's behaviour: silent before that event, with fades and the lobby after it.
 */
#include "gameplay/m_game.h"

#include <exception>
#include <string>

#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "contracts/graphics/c_qm.h"
#include "contracts/graphics/i_quality_manager.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_collection.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "contracts/managers/c_rate_us.h"
#include "core/app.h"
#include "core/contract_extension.h"
#include "core/modules.h"
#include "engine/animator/animator.h"
#include "engine/async/awaiters.h"
#include "engine/async/routine.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/pool/pool_manager.h"
#include "engine/pool/spawn_pool.h"
#include "engine/random.h"
#include "engine/scene/templates.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "gameplay/analytics_tracker.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/characters/s_character_controlls.h"
#include "gameplay/level/fighters_pool.h"
#include "gameplay/level/informer.h"
#include "gameplay/panel/bar_panel_info.h"
#include "gameplay/quiz/question_info.h"
#include "gameplay/quiz/s_quiz_control.h"
#include "gui/i_gui_manager.h"
#include "screens/cheats_screen.h"
#include "screens/fail_screen.h"
#include "screens/game_screen.h"
#include "screens/lobby_screen.h"
#include "screens/top_panel.h"
#include "screens/win_screen.h"
#include "utils/broadcaster.h"
#include "utils/broadcaster_event_codes.h"
#include "utils/manager_failure.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

using Corvane::Common::Modules::Modules;
using Nimbrel::Gui::DisplayMode;
using Nimbrel::Gui::GuiType;
using Utils::Broadcaster;
using Utils::BroadcasterEventCodes;
using Utils::BroadcasterListener;
namespace Screens = HyperCasualTemplate::Gui;

// LoadLevel waits a literal 1.0 second after starting the fade in, so a change here needs the same
// change there, or the level swap and the fade go out of step.
constexpr float kFadeSeconds = 1.0f;
// Time between the start of the HideQuestionPanel animation and the panel's deactivation;
// switching the panel off at once would cut the animation short.
constexpr double kHidePanelSeconds = 0.5;

// Accepts null, so callers can pass App::Systems() or a reference's Get() without a test of their
// own.
void SetActive(eng::SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// AddListener and RemoveListener both take their listener from here, so the two calls name the
// same method and object.
BroadcasterListener LoadingFinishedListener(MGame& game) {
    return BroadcasterListener::Bind<&MGame::OnLoadingQueueFinished>(game);
}

}  // namespace

// Start-up spans several awaits, so a disable may come in the middle of it; clearing the bag stops
// the routine there, and _listening tells OnDisable whether the listener had been added yet.
void MGame::OnEnable() { _lifetimeDisposables.Add(eng::async::StartRoutine(Enable(), "MGame")); }

void MGame::OnDisable() {
    _lifetimeDisposables.Clear();
    // HideQuiz's delayed routine sits in a bag of its own, so it needs its own clear, or it would
    // still run after the disable.
    _hidePanel.Clear();
    // The broadcaster would otherwise call into a manager that is gone.
    if (_listening) Broadcaster::Instance().RemoveListener(BroadcasterEventCodes::LoadingQueueFinished, LoadingFinishedListener(*this));
    _listening = false;
}

// The order matters: LoadLevel reads _config and _data, and the bound commands also use
// _guiManager and _rateUs, so these are awaited before Bind.
eng::async::Task<> MGame::Enable() {
    auto& common = App::Common();
    auto& modules = Modules::All();
    _contract = Corvane::Common::Extensions::ContractExtension::Get<CGame>(this);  // 1
    _config = co_await common.ResolveAsync<Managers::CConfig>();                    // 2
    _data = co_await common.ResolveAsync<Managers::CData>();
    _guiManager = co_await modules.ResolveAsync<Nimbrel::Gui::CGUI>();
    _contract->Informer = informer.Resolve(GameObject(), "MGame", "informer");  // 3
    _contract->QuestionsCount = 0;
    _rateUs = co_await common.ResolveAsync<Managers::CRateUs>();  // 4
    _cQM = co_await modules.ResolveAsync<GameGraphics::CQM>();
    try {
        // A missing manager is turned into an exception so that it takes the same path as a
        // failing InitManager: reported, then rethrown.
        auto* quality = _cQM->QualityManager.Value();
        if (quality == nullptr) throw eng::InvalidOperationException("CQM.QualityManager is not set: the quality manager is gone");
        quality->InitManager();
    } catch (const std::exception& e) {
        // Without it the start-up would wait for CGame for ever.
        Utils::ReportManagerFailure("MGame", std::string("The quality manager could not start: ") + e.what());
        // Rethrowing ends the routine here: no command is bound, no level is made and CGame stays
        // unregistered.
        throw;
    }
    // A missing pool is logged but does not stop start-up; DespawnFighters returns early when
    // there is none.
    _pool = eng::PoolManager::GetPool(kFightersPoolName);  // 5
    if (!_pool) {
        eng::Log::Error(std::string("[MGame] There is no object pool \"") + kFightersPoolName +
                        "\": add a SpawnPool of that name to the game scene, or the levels spawn no fighters");
    }
    Bind();           // 6
    ResetContract();  // 7
    co_await LoadLevel(true);  // 8: no fade yet, so this completes at once
    AnalyticsTracker::Track::LogToConsole = true;  // 9
    // Awaiting this contract also holds back the registration of CGame until it is there.
    _collection = co_await common.ResolveAsync<Managers::CCollection>();  // 10
    _lifetimeDisposables.Add(common.Register(_contract));                 // 11
    Broadcaster::Instance().AddListener(BroadcasterEventCodes::LoadingQueueFinished, LoadingFinishedListener(*this));  // 12
    _listening = true;
    AnalyticsTracker::Initialize();  // 13
}

// The lambdas hold a bare this, so every subscription must go into the bag that OnDisable clears;
// one kept outside it could call into a manager that is gone.
void MGame::Bind() {
    auto& c = *_contract;
    auto& bag = _lifetimeDisposables;
    bag.Add(c.LoadNextLevel.Subscribe([this](const eng::rx::Unit&) { LoadNextLevel(); }));
    bag.Add(c.RestartLevel.Subscribe([this](bool change) { StartLoadLevel(change); }));
    bag.Add(c.OnLevelCompleted.Subscribe([this](bool result) { OnLevelCompleted(result); }));
    bag.Add(c.StartGameplay.Subscribe([this](const eng::rx::Unit&) { StartGameplay(); }));
    bag.Add(c.ShowQuiz.Subscribe([this](const eng::rx::Unit&) { ShowQuiz(); }));
    bag.Add(c.HideQuiz.Subscribe([this](const eng::rx::Unit&) { HideQuiz(); }));
    bag.Add(c.ShowBarPanel.Subscribe([this](const eng::rx::Unit&) { ShowBarPanel(); }));
    bag.Add(c.HideBarPanel.Subscribe([](const eng::rx::Unit&) {}));  // heard, and nothing to do
    bag.Add(c.ActivateQuestionInfoScript.Subscribe([this](const eng::rx::Unit&) { ActivateQuestionInfoScript(); }));
    bag.Add(c.RestartQuestionInfo.Subscribe([this](const eng::rx::Unit&) { RestartQuestionInfo(); }));
    bag.Add(c.ShowDamageInBarPanel.Subscribe([this](bool isPlayer) { ShowDamageInBarPanel(isPlayer); }));
}

// Runs once per start-up, not per level. LoadLevel sets its own values, such as CurrentReward and
// GameState, on each change; the others stay as play leaves them.
void MGame::ResetContract() {
    auto& c = *_contract;
    c.TapIndex = 0.0f;
    c.GameState = Game_State::Empty;
    c.RoundNumber = roundNumber.Resolve(GameObject(), "MGame", "roundNumber");
    c.AnimationStay = "";
    c.AnimationStayBoss = "";
    c.AnimationStayPlayer = "";
    c.KikAction = "";
    // Both upgrade flags must start false: SPlayerPanel receives the current value on subscribing
    // and would replay the effect for a flag already true.
    c.UpgradeAttackButton = false;
    c.UpgradeHealthButton = false;
    c.SCharacterControlls = SCharacterControlls.Resolve(GameObject(), "MGame", "SCharacterControlls");
    c.SQuizControl = SQuizControl.Resolve(GameObject(), "MGame", "SQuizControl");
}

// Asked anew on every call, because the contract can outlive the manager behind it. Callers must
// test for null and carry on; OnLevelCompleted, for example, still despawns and tracks without a
// screen.
Nimbrel::Gui::IGuiManager* MGame::Gui() const {
    auto* gui = _guiManager ? _guiManager->GuiManager.Value() : nullptr;
    if (gui == nullptr) eng::Log::Error("[MGame] The GUI manager is gone: no screen can be shown");
    return gui;
}

// GetLevelIndex makes the choice; this supplies the level number and the random source. Once
// levels are drawn at random, two calls with the same number can differ, which is why a restart
// that must keep its template passes false and skips this call.
void MGame::UpdateLvlNum() {
    const auto& core = _config->Core();
    lvlNum = core.GetLevelIndex(_data->CurrentLevelNumber.Value(), [](std::int32_t min, std::int32_t max) {
        return eng::Random::Range(min, max);
    });
}

// The load fades and waits on its own, so the caller may get control back before the level has
// changed.
void MGame::StartLoadLevel(bool ChangeLvlNum) {
    _lifetimeDisposables.Add(eng::async::StartRoutine(LoadLevel(ChangeLvlNum), "MGame.LoadLevel"));
}

LevelInfo* MGame::InstantiateLevel(const std::string& name) {
    try {
        auto& level = eng::Templates::Instantiate(name, &GameObject());
        if (auto* info = level.GetComponent<LevelInfo>()) return info;
        // An instance without LevelInfo is destroyed before the throw; otherwise it would stay
        // under this object with nothing referring to it.
        eng::Engine::Current().Destroy(level);
        throw eng::InvalidOperationException("The level template \"" + name + "\" (" + eng::Templates::FileOf(name) +
                                             ") has no LevelInfo on its root: add {\"type\": \"LevelInfo\"} there");
    } catch (...) {
        _contract->CurrentLevel = nullptr;  // the old level is going: nobody may reach it
        throw;
    }
}

// Reparenting comes before DespawnAll, and the two lists together cover instances in use and idle
// ones. Both OnLevelCompleted and LoadLevel call this in one level change; the second call just
// finds nothing left in use.
void MGame::DespawnFighters() {
    auto* pool = _pool.Get();
    if (pool == nullptr) return;
    for (eng::SceneObject* instance : pool->Spawned()) instance->SetParent(&pool->GameObject());
    for (eng::SceneObject* instance : pool->Despawned()) instance->SetParent(&pool->GameObject());
    pool->DespawnAll();
}

eng::async::Task<> MGame::LoadLevel(bool ChangeLvlNum) {
    if (_loadingQueueFinished) {  // 1
        if (auto* gui = Gui()) gui->CloseAllExcept({GuiType::Of<Screens::TopPanel>(), GuiType::Of<Screens::CheatsScreen>()});
        _guiManager->DoFadeIn.Execute({kFadeSeconds, {}});
        co_await eng::async::Delay(1.0);
    }
    _lastUnload = eng::world::UnloadUnusedAssets(eng::Engine::Current());  // 2
    // The first load has no current level and skips this step.
    if (LevelInfo* old = _contract->CurrentLevel.Value()) {  // 3
        eng::Engine::Current().Destroy(old->GameObject());
        // The old level's fighters live under the App, not the level: a level changed from
        // the lobby (the developer panel) would otherwise keep them beside the new ones.
        DespawnFighters();
    }
    // With false, lvlNum keeps its value and the same template is made again.
    if (ChangeLvlNum) UpdateLvlNum();  // 4
    _contract->LvlNum = lvlNum.Value();  // 5
    _contract->CurrentReward = 0;
    // The scheme follows the level number, not lvlNum, so a repeated template can come in other
    // colours. With 10 levels and level number 12, lvlNum may be drawn as 4: the template is
    // levels[4], but the scheme is asked for 12.
    _contract->CurrentColorScheme = _config->Color().GetScheme(_data->CurrentLevelNumber.Value());  // 6
    const auto& core = _config->Core();
    // at() throws for an index outside levels; a negative lvlNum becomes a huge size_t and throws
    // as well.
    const std::string name = core.LevelTemplate(core.levels.at(static_cast<std::size_t>(lvlNum.Value())));
    auto* info = InstantiateLevel(name);  // 7
    _contract->CurrentLevel = info;
    _contract->BarPanel = barPanelInfo.Resolve(GameObject(), "MGame", "barPanelInfo");  // 8
    // While the flag is false nothing above suspends, so a load that skipped the fade in skips the
    // fade out too.
    if (_loadingQueueFinished) {  // 9
        _guiManager->DoFadeOut.Execute({kFadeSeconds, {}});
        if (auto* gui = Gui()) {
            gui->Show<Screens::LobbyScreen>(DisplayMode::Screen, [this](Screens::LobbyScreen&) {
                // In this class only LoadNextLevel sets the flag, so a restart alone asks nothing,
                // and clearing it below keeps later lobbies from asking again.
                if (!_needCheckRateUs) return;
                _rateUs->RateUsCheck.Execute();
                _needCheckRateUs = false;
            });
            // Undoes the HidePanels of StartGameplay.
            if (auto* top = gui->TryGet<Screens::TopPanel>()) top->ShowPanels();
        }
    }
    _contract->GameState = Game_State::Empty;  // 10
}

// The reward must be paid before the load, which chooses a new lvlNum, and the number must advance
// before UpdateLvlNum reads it. With money 100, a reward of 25 and level number 3, the player ends
// with 125, and level 4 is tracked and loaded.
void MGame::LoadNextLevel() {
    const auto& core = _config->Core();
    _data->Money = _data->Money.Value() + core.GetLevelReward(lvlNum.Value());  // 1
    _data->CurrentLevelNumber = _data->CurrentLevelNumber.Value() + 1;          // 2
    _needCheckRateUs = true;                                                    // 3
    AnalyticsTracker::Track::PlayerLevel(_data->CurrentLevelNumber.Value());    // 4
    _contract->GameState = Game_State::Empty;                                   // 5
    StartLoadLevel(true);                                                       // 6
}

void MGame::StartGameplay() {
    SetActive(App::Systems(), true);  // 1
    auto* gui = Gui();
    if (gui != nullptr) gui->Show<Screens::GameScreen>(DisplayMode::Screen);  // 2
    AnalyticsTracker::Track::LevelStart(_data->CurrentLevelNumber.Value());    // 3
    // The background is reached through the quiz system's own QuestionInfo; if either is absent,
    // play starts without it.
    if (auto* quiz = _contract->SQuizControl.Value(); quiz != nullptr && quiz->QuestionInfo() != nullptr) {  // 4
        SetActive(quiz->QuestionInfo()->_background.Get(), true);
    }
    if (gui != nullptr) {
        if (auto* top = gui->TryGet<Screens::TopPanel>()) top->HidePanels();  // 5
    }
}

void MGame::ShowQuiz() {
    auto* info = questionInfo.Resolve(GameObject(), "MGame", "questionInfo");
    if (info == nullptr) return;
    if (auto* group = info->GetComponent<eng::ui::CanvasGroup>()) group->SetInteractable(true);
    SetActive(info->_background.Get(), true);
    // HideQuiz leaves the panel inactive, so it is switched on before its animation is asked for.
    SetActive(info->_panel.Get(), true);
    if (auto* animator = info->GameObject().GetComponentInChildren<eng::Animator>(true)) {
        animator->CrossFade("ShowQuestionPanel", 0);
    }
}

// Only starts the animation; the panel goes off later in HidePanelLater, and the background is
// left as it is.
void MGame::HideQuiz() {
    auto* info = questionInfo.Resolve(GameObject(), "MGame", "questionInfo");
    if (info == nullptr) return;
    if (auto* animator = info->GameObject().GetComponentInChildren<eng::Animator>(true)) {
        animator->CrossFade("HideQuestionPanel", 0);
    }
    _hidePanel.Add(eng::async::StartRoutine(HidePanelLater(), "MGame.HideQuiz"));
}

eng::async::Task<> MGame::HidePanelLater() {
    co_await eng::async::Delay(kHidePanelSeconds);
    // Looked up after the wait rather than carried across it, because the object may have gone in
    // the meantime.
    if (auto* info = questionInfo.Lookup(GameObject())) SetActive(info->_panel.Get(), false);
}

void MGame::ShowBarPanel() {
    if (auto* panel = barPanelInfo.Resolve(GameObject(), "MGame", "barPanelInfo")) panel->GameObject().SetActive(true);
}

void MGame::ActivateQuestionInfoScript() {
    if (auto* info = questionInfo.Resolve(GameObject(), "MGame", "questionInfo")) info->SetEnabled(true);
}

void MGame::RestartQuestionInfo() {
    auto* info = questionInfo.Resolve(GameObject(), "MGame", "questionInfo");
    if (info == nullptr) return;
    info->GameObject().SetActive(false);
    // Cleared while the object is inactive, so that the activation that follows already finds it
    // false.
    info->firstStart = false;
    info->GameObject().SetActive(true);
}

void MGame::ShowDamageInBarPanel(bool isPlayer) {
    auto* panel = barPanelInfo.Resolve(GameObject(), "MGame", "barPanelInfo");
    if (panel == nullptr) return;
    auto& mark = isPlayer ? panel->playerDamage : panel->enemyDamage;
    // The reference belongs to BarPanelInfo, so its path is resolved below the panel's object, not
    // below this one.
    if (auto* label = mark.Resolve(panel->GameObject(), "BarPanelInfo", isPlayer ? "playerDamage" : "enemyDamage")) {
        label->GameObject().SetActive(true);
    }
}

void MGame::OnLevelCompleted(bool result) {
    auto* gui = Gui();
    auto* top = gui != nullptr ? gui->TryGet<Screens::TopPanel>() : nullptr;
    if (auto* money = top != nullptr ? top->moneyPanel() : nullptr) money->GameObject().SetActive(true);  // 1
    if (auto* characters = _contract->SCharacterControlls.Value()) {  // 2
        // Taken by reference, so the clear below empties the system's own list and no pointer to
        // this level's characters is carried into the next. Entries may be null.
        auto& enemies = characters->charactersInfo();
        for (CharactersInfo* enemy : enemies) {
            if (enemy != nullptr) enemy->ResetHead();
        }
        enemies.clear();
    }
    DespawnFighters();  // 3
    // The counterpart of StartGameplay, which switches the systems on.
    SetActive(App::Systems(), false);  // 4
    // This class advances the number only in LoadNextLevel, so the result is tracked under the
    // number LevelStart used. The reward is paid there too, not here.
    const auto level = _data->CurrentLevelNumber.Value();  // 5
    if (result) {
        if (gui != nullptr) gui->Show<Screens::WinScreen>(DisplayMode::Screen);
        AnalyticsTracker::Track::LevelWin(level);
    } else {
        if (gui != nullptr) gui->Show<Screens::FailScreen>(DisplayMode::Screen);
        AnalyticsTracker::Track::LevelFail(level);
    }
}

void MGame::OnLoadingQueueFinished(Utils::EventParams /*args*/) {
    // From here on every LoadLevel fades and returns to the lobby; nothing in this class sets the
    // flag back.
    _loadingQueueFinished = true;
    if (auto* gui = Gui()) {
        gui->Show<Screens::LobbyScreen>(DisplayMode::Screen);
        gui->Show<Screens::TopPanel>(DisplayMode::Persistent);
    }
    _guiManager->DoFadeOut.Execute({kFadeSeconds, {}});
}

}  // namespace Nimbrel::HyperCasualTemplate
