#pragma once
// SQuizControl: runs a quiz round. At StartRound it opens the question panel, draws a
// question, waits for the player's tap, marks the answer, closes the panel and sets
// StartFight; whether the answer was right goes to CurrentLevel.playerWinRound.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contracts/gameplay/game_state.h"
#include "core/info_systems/base_system.h"
#include "engine/async/task.h"
#include "engine/object.h"
#include "engine/rx/composite_disposable.h"
#include "gameplay/quiz/question_info.h"

namespace eng {
class SceneObject;
}
namespace eng::ui {
class Button;
}
namespace Nimbrel::HyperCasualTemplate::Managers {
class CConfig;
}

namespace Nimbrel::HyperCasualTemplate {

class ButtonArrows;
class CGame;

// Enabled: await CConfig, then CGame; execute CGame::ActivateQuestionInfoScript. The
// QuestionInfo received: clear both bags, keep it, questionsPanel = its object (activated),
// hear GameState into the base bag: StartRound starts a round, Boss deactivates the panel,
// SessionFinishWin / SessionFinishLos hide its _background, Finish clears both bags.
class SQuizControl : public Corvane::Common::InfoSystems::BaseSystem<QuestionInfo> {
public:
    enum class ColorButton : std::int32_t { yellow = 0, blue = 1, green = 2, white = 3, red = 4 };

    eng::WeakRef<eng::SceneObject> questionsPanel;              // the QuestionInfo's own object
    ColorButton colorButton = ColorButton::yellow;              // declared; not used
    std::vector<eng::ui::Button*> buttons;                      // the two answer buttons
    HyperCasualTemplate::QuestionInfo* questionInfo = nullptr;  // the registered info
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CGame> _game;
    bool playerGetChoice = false;  // the player tapped an answer this round
    bool enemyGetChoice = false;   // only ever reset
    bool endSessia = false;        // the round's answer phase is over
    std::vector<eng::SceneObject*> activeArrowsInSession;
    eng::rx::DisposableBag _lifetimeDisposables;
    eng::rx::DisposableBag _roundDisposables;          // the countdown and the two click bindings
    std::vector<eng::ui::Button*> choiceWrongButtons;  // tapped with a wrong answer this round

    // The registered QuestionInfo (null before one arrives).
    HyperCasualTemplate::QuestionInfo* QuestionInfo() const { return questionInfo; }

    // Sets up the round's buttons, countdown and question (the round's step 4).
    void ButtonsManipulation(HyperCasualTemplate::QuestionInfo& info);
    // "Right" when the button's object is tagged "Right", else "Wrong".
    std::string CheckButtonTag(const eng::ui::Button& button) const;
    // yellow / blue: the disabled colour of the button's colour block; green, white, red:
    // the button's image shows "block_win", "block_default", "block_fail".
    void ColoringButton(eng::ui::Button& button, ColorButton colorButton);
    // Activates the player's (true) or the enemy's arrow of `button` and remembers it.
    void ShowArrow(bool isPlayer, ButtonArrows& button);
    // Deactivates every arrow shown this session.
    void HideArrow();
    // Next frame the right button turns green.
    eng::async::Task<> RightButtonChoice();
    // Next frame every wrongly tapped button turns red; the list empties.
    eng::async::Task<> WrongButtonChoice();
    // Clears the choice flags and arrows; every button interactable and white.
    void ResetQuizSession();
    // Every button tagged "Untagged".
    void ResetTagButtons();
    // Activate / deactivate questionsPanel; nothing calls them.
    void ShowQuestionPanel();
    void HideQuestionPanel();

    // What a tap on `button` does (the round's choice handler); keys 1 and 2 or the left
    // and right arrows press button1 and button2 through it while they are interactable.
    void OnChoice(eng::ui::Button& button);

protected:
    using BaseSystem::OnInfoRemoved;  // the framework's overloads stay visible
    eng::async::Task<> OnSystemEnable() override;
    // Both own bags are cleared too: a round of a disabled system stops where it is, and
    // the panel and its backdrop are hidden.
    void OnSystemDisable() override;
    void OnInfoRegistered(HyperCasualTemplate::QuestionInfo& info) override;
    // A destroyed panel is forgotten; one only deactivated (at Boss) stays known, since
    // the game manager still reaches its backdrop through QuestionInfo().
    void OnInfoRemoved(HyperCasualTemplate::QuestionInfo& info) override;

private:
    void OnGameState(Game_State state);
    // The round (steps 1 to 5) and its answer phase (step 5).
    eng::async::Task<> Round();
    eng::async::Task<> Answer(HyperCasualTemplate::QuestionInfo& info);
    // Presses an answer button for keys 1/2 and left/right this frame.
    void PressByKeyboard(HyperCasualTemplate::QuestionInfo& info);

    // The GameState subscription (also in the base bag): a panel registered again (the
    // game manager's RestartQuestionInfo) replaces it instead of adding a second one,
    // which would start every later round twice.
    eng::rx::Disposable _gameStateSubscription;
};

}  // namespace Nimbrel::HyperCasualTemplate
