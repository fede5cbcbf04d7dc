#pragma once
// MGame: the game manager. It owns CGame, chooses and makes the level, starts and stops
// the gameplay, pays the level reward and shows the lobby, game, win and fail screens.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/rx/composite_disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/ui/label.h"
#include "engine/world/unused_assets.h"
#include "gameplay/characters/s_character_controlls.h"
#include "gameplay/level/informer.h"
#include "gameplay/panel/bar_panel_info.h"
#include "gameplay/quiz/question_info.h"
#include "gameplay/quiz/s_quiz_control.h"
#include "utils/component_ref.h"
#include "utils/event_params.h"

namespace eng {
class SpawnPool;
}
namespace Nimbrel::Gui {
class CGUI;
class IGuiManager;
}  // namespace Nimbrel::Gui
namespace Nimbrel::GameGraphics {
class CQM;
}
namespace Nimbrel::HyperCasualTemplate::Managers {
class CCollection;
class CConfig;
class CData;
class CRateUs;
}  // namespace Nimbrel::HyperCasualTemplate::Managers

namespace Nimbrel::HyperCasualTemplate {

class CGame;
class LevelInfo;

// Start-up, when enabled (one routine; each await resumes when that contract registers):
//   1. obtain CGame; 2. await CConfig, CData, then CGUI (Modules::All); 3. CGame::Informer
//   = the informer, QuestionsCount = 0; 4. await CRateUs, then CQM (Modules::All) and call
//   its InitManager (a failure is reported with ReportManagerFailure, so the loading
//   screen shows it); 5. look up the fighters' pool; 6. bind the commands: LoadNextLevel,
//   RestartLevel, OnLevelCompleted, StartGameplay, ShowQuiz, HideQuiz, ShowBarPanel,
//   HideBarPanel, ActivateQuestionInfoScript, RestartQuestionInfo, ShowDamageInBarPanel;
//   7. reset the contract's state; 8. LoadLevel(true), which completes at once (no fade
//   before the loading queue has finished); 9. AnalyticsTracker::Track::LogToConsole =
//   true; 10. await CCollection; 11. register CGame in App::Common(); 12. listen for
//   LoadingQueueFinished; 13. initialize the analytics service.
// OnDisable clears the bag (bindings, routines, the registration) and stops listening.
// The level template instance is a child of this component's object; the scene
// references are paths below it (the complete classes are included for them).
class MGame : public eng::Behaviour {
public:
    // Authored scene references, in the order the flow declares them.
    Nimbrel::Gui::ComponentRef<HyperCasualTemplate::QuestionInfo> questionInfo{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<BarPanelInfo> barPanelInfo{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<HyperCasualTemplate::Informer> informer{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Label> roundNumber{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<HyperCasualTemplate::SCharacterControlls> SCharacterControlls{
        Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<HyperCasualTemplate::SQuizControl> SQuizControl{Nimbrel::Gui::ComponentRefUnset::IsNone};

    // The index into CoreConfig::levels of the level being played.
    eng::rx::ReactiveProperty<std::int32_t> lvlNum{0};

    // lvlNum = max(CurrentLevelNumber, 0); past the last template, a draw from
    // [CoreConfig::cyclingLevel, count of levels).
    void UpdateLvlNum();
    // Replaces the level instance (steps in m_game.cpp); `ChangeLvlNum` re-chooses the
    // template from the level number. Completes at once before the loading queue has
    // finished; afterwards it fades, waits a second and returns to the lobby.
    eng::async::Task<> LoadLevel(bool ChangeLvlNum);
    // Pays the reward of lvlNum, advances the level number, asks for the rate-us check at
    // the next lobby, then LoadLevel(true).
    void LoadNextLevel();
    // Activates the systems root and shows the game screen.
    void StartGameplay();
    void ShowQuiz();
    void HideQuiz();
    void ShowBarPanel();
    void ActivateQuestionInfoScript();
    void RestartQuestionInfo();
    void ShowDamageInBarPanel(bool isPlayer);
    // Despawns the fighters, deactivates the systems root and shows the win (true) or the
    // fail screen.
    void OnLevelCompleted(bool result);
    // The broadcaster's LoadingQueueFinished: the lobby, the top panel, the fade out.
    void OnLoadingQueueFinished(Utils::EventParams args);

    // What the last LoadLevel's unload of unused assets released.
    const eng::world::UnloadReport& LastUnload() const { return _lastUnload; }
    bool LoadingQueueFinished() const { return _loadingQueueFinished; }
    bool NeedCheckRateUs() const { return _needCheckRateUs; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::async::Task<> Enable();
    void Bind();
    void ResetContract();
    // Starts LoadLevel as a routine held in the bag, so a disable stops it.
    void StartLoadLevel(bool ChangeLvlNum);
    Nimbrel::Gui::IGuiManager* Gui() const;
    // The template `name` under this object; its root's LevelInfo. Throws ContentError or
    // InvalidOperationException (no LevelInfo) naming the file, with CurrentLevel null.
    LevelInfo* InstantiateLevel(const std::string& name);
    // Every instance of the fighters' pool back under the pool, despawned.
    void DespawnFighters();
    eng::async::Task<> HidePanelLater();

    std::shared_ptr<CGame> _contract;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<Managers::CData> _data;
    std::shared_ptr<Managers::CCollection> _collection;  // kept, not used further
    std::shared_ptr<Nimbrel::Gui::CGUI> _guiManager;
    std::shared_ptr<GameGraphics::CQM> _cQM;
    std::shared_ptr<Managers::CRateUs> _rateUs;
    eng::WeakRef<eng::SpawnPool> _pool;  // the fighters' pool
    eng::rx::DisposableBag _lifetimeDisposables;
    bool _loadingQueueFinished = false;
    bool _needCheckRateUs = false;

    bool _listening = false;  // added as the LoadingQueueFinished listener
    eng::rx::DisposableBag _hidePanel;  // HideQuiz's pending deactivation
    eng::world::UnloadReport _lastUnload;
};

}  // namespace Nimbrel::HyperCasualTemplate
