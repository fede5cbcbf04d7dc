/*
 * Drives the quiz from GameState: StartRound launches a routine that shows the bars, draws a
 * question and then polls a flag once a frame until an answer is in. Taps and keys both end in
 * OnChoice, which sets playerGetChoice; the per-frame subscription turns that into endSessia, and
 * that flag releases the waiting routine. Routines live in _lifetimeDisposables and the
 * per-question subscriptions in _roundDisposables, so clearing a bag stops what it holds. The
 * flags, button images and tags carry over between rounds and must be restored before StartFight
 * is set.
 */
#include "gameplay/quiz/s_quiz_control.h"

#include <algorithm>
#include <cmath>

#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "contracts/managers/c_config.h"
#include "core/app.h"
#include "engine/async/awaiters.h"
#include "engine/async/main_loop.h"
#include "engine/async/routine.h"
#include "engine/log.h"
#include "engine/platform/input_queue.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/characters/player_info.h"
#include "gameplay/quiz/button_arrows.h"
#include "gameplay/quiz/question_terms.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

constexpr const char* kRightTag = "Right";
constexpr const char* kUntagged = "Untagged";

// The engine's standard yellow and blue, as the disabled colours of yellow and blue.
constexpr eng::render::Color kYellow{255, 235, 4, 255};
constexpr eng::render::Color kBlue{0, 0, 255, 255};

void SetGroupInteractable(eng::SceneObject* panel, bool on) {
    if (panel == nullptr) return;
    if (auto* group = panel->GetComponent<eng::ui::CanvasGroup>()) group->SetInteractable(on);
}

}  // namespace

eng::async::Task<> SQuizControl::OnSystemEnable() {
    // Both services must be known before the command goes out, because the panel it brings in
    // leads to OnInfoRegistered, which uses _game at once.
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
    _game = co_await App::Common().ResolveAsync<CGame>();
    _game->ActivateQuestionInfoScript.Execute();
}

void SQuizControl::OnSystemDisable() {
    _roundDisposables.Clear();
    _lifetimeDisposables.Clear();
    // A level left without its ending (a shortcut, the developer's win) would otherwise
    // leave the backdrop, or the panel mid-round, over the win and fail screens.
    // The panel is reached through its object's weak reference: when the scene is torn
    // down the info may be gone before this system hears of it.
    eng::SceneObject* panelObject = questionsPanel.Get();
    if (auto* info =
            panelObject != nullptr ? panelObject->GetComponent<HyperCasualTemplate::QuestionInfo>() : nullptr) {
        if (auto* background = info->_background.Get()) background->SetActive(false);
        if (auto* body = info->_panel.Get()) body->SetActive(false);
    }
}

void SQuizControl::OnInfoRegistered(HyperCasualTemplate::QuestionInfo& info) {
    // A round still running holds a reference to the earlier panel's info, so its routine and
    // subscriptions are stopped before the new one is taken.
    _roundDisposables.Clear();
    _lifetimeDisposables.Clear();
    questionInfo = &info;
    questionsPanel = &info.GameObject();
    info.GameObject().SetActive(true);
    _gameStateSubscription.Dispose();
    _gameStateSubscription = _game->GameState.Subscribe([this](const Game_State& state) { OnGameState(state); });
    // This goes into the base class's bag, not into _lifetimeDisposables: Finish clears the
    // latter, and the next StartRound must still be heard.
    LifetimeDisposables.Add(_gameStateSubscription);
}

void SQuizControl::OnInfoRemoved(HyperCasualTemplate::QuestionInfo& info) {
    // The identity test keeps a newer panel known when an older one is destroyed after it was
    // replaced.
    if (questionInfo == &info && info.IsDestroying()) questionInfo = nullptr;
}

void SQuizControl::OnGameState(Game_State state) {
    switch (state) {
        // Holding the routine in the bag lets Finish, a disable or a new panel cancel it while it
        // waits.
        case Game_State::StartRound: _lifetimeDisposables.Add(eng::async::StartRoutine(Round(), "quiz round")); break;
        case Game_State::Boss:
            if (auto* panel = questionsPanel.Get()) panel->SetActive(false);
            break;
        case Game_State::SessionFinishWin:
        case Game_State::SessionFinishLos:
            if (questionInfo != nullptr) {
                if (auto* background = questionInfo->_background.Get()) background->SetActive(false);
            }
            break;
        case Game_State::Finish:
            _roundDisposables.Clear();
            _lifetimeDisposables.Clear();
            break;
        default: break;
    }
}

eng::async::Task<> SQuizControl::Round() {
    LevelInfo* level = _game->CurrentLevel.Value();
    if (level != nullptr && level->playerInfo != nullptr && level->playerInfo->canvasBar != nullptr) {
        level->playerInfo->canvasBar->SetActive(true);
    }
    // The enemy faced shows its bar too: the blows shrink it, and a bar never shown would
    // leave the player guessing how many are left.
    if (level != nullptr && level->indexCurrentEnemy >= 0 &&
        level->indexCurrentEnemy < static_cast<std::int32_t>(level->currentEnemys.size())) {
        // With two enemies, indices 0 and 1 pass the bounds test above; -1 is refused before the
        // cast could turn it into a huge size_t.
        CharactersInfo* enemy = level->currentEnemys[static_cast<std::size_t>(level->indexCurrentEnemy)];
        if (enemy != nullptr && enemy->isLive && enemy->canvasBar != nullptr) enemy->canvasBar->SetActive(true);
    }
    co_await eng::async::NextFrame();
    _game->ShowQuiz.Execute();
    // Tested after the wait, so a panel that arrives during that frame, or while ShowQuiz runs,
    // still serves this round.
    if (questionInfo == nullptr) {
        eng::Log::Error("SQuizControl: a round began without a question panel; the level waits for one");
        co_return;
    }
    HyperCasualTemplate::QuestionInfo& info = *questionInfo;
    ButtonsManipulation(info);
    co_await Answer(info);
}

void SQuizControl::ButtonsManipulation(HyperCasualTemplate::QuestionInfo& info) {
    std::vector<eng::ui::Button*> answerButtons;
    // A button that cannot be resolved is left out, so `buttons` holds no null and the loops over
    // it need no test.
    for (const auto* ref : {&info.button1, &info.button2}) {
        if (auto* button =
                ref->Resolve(info.GameObject(), "QuestionInfo", ref == &info.button1 ? "button1" : "button2")) {
            answerButtons.push_back(button);
        }
    }
    buttons = std::move(answerButtons);
    // The previous question's update and click subscriptions go first; left in place, they would
    // run beside the new ones, and one tap would reach OnChoice twice.
    _roundDisposables.Clear();
    info.ResetTimer();
    _roundDisposables.Add(eng::async::MainLoop::Current().EveryUpdate().Subscribe([this, &info](const eng::rx::Unit&) {
        info.StartTimer();
        if (!playerGetChoice) PressByKeyboard(info);
        // Tested again and not as an else, so a key press handled just above can end the phase in
        // this same update.
        if (playerGetChoice) {
            info.StopTimer();
            endSessia = true;
        }
    }));
    // The upper bound is left out: the list's last question comes up only once it is alone.
    const auto count = static_cast<int>(info.questions.size());
    // With five questions left this is Range(0, 4), giving 0 to 3; with one left it is Range(0,
    // 0), giving 0.
    const std::int32_t q = eng::Random::Range(0, count - 1);
    info.ShowNewQuestion(q, q, q);
    if (info.questions.empty()) {
        // Every question has been asked: the pool starts again, so a level longer than the
        // pool goes on (the level-state system takes no decision while QuestionsCount is 0).
        eng::Log::Info("QuestionInfo: every question has been asked; the question pool starts again");
        info.BuildPool();
    }
}

eng::async::Task<> SQuizControl::Answer(HyperCasualTemplate::QuestionInfo& info) {
    for (auto* button : buttons) {
        _roundDisposables.Add(button->OnClick().Subscribe([this, button](const eng::rx::Unit&) { OnChoice(*button); }));
    }
    while (!endSessia) co_await eng::async::NextFrame();
    SetGroupInteractable(questionsPanel.Get(), false);
    const LevelInfo* level = _game->CurrentLevel.Value();
    const bool right = level != nullptr && level->playerWinRound;
    // The mark runs as its own routine while this one waits: it paints on the next frame, and the
    // delay keeps it visible until ResetQuizSession turns the buttons white.
    _lifetimeDisposables.Add(eng::async::StartRoutine(right ? RightButtonChoice() : WrongButtonChoice(), "quiz mark"));
    co_await eng::async::Delay(1);

    ResetQuizSession();
    _game->HideQuiz.Execute();
    info.timeValue = static_cast<float>(_config->Core().timeSession);
    if (auto* label = info.timeText.Resolve(info.GameObject(), "QuestionInfo", "timeText")) {
        // The fraction is cut, not rounded: 12.7 would show as 12.
        label->SetText(std::to_string(static_cast<int>(std::trunc(info.timeValue))));
    }
    ResetTagButtons();
    // Set last, so whoever reacts to StartFight finds the quiz closed, the flags cleared and the
    // tags reset.
    _game->GameState = Game_State::StartFight;
}

void SQuizControl::OnChoice(eng::ui::Button& button) {
    button.SetInteractable(false);
    SetGroupInteractable(questionsPanel.Get(), false);
    playerGetChoice = true;
    if (CheckButtonTag(button) == kRightTag) {
        if (LevelInfo* level = _game != nullptr ? _game->CurrentLevel.Value() : nullptr) level->playerWinRound = true;
    } else {
        // WrongButtonChoice empties this list after painting, so a later wrong answer does not
        // paint this button again.
        choiceWrongButtons.push_back(&button);
    }
}

void SQuizControl::PressByKeyboard(HyperCasualTemplate::QuestionInfo& info) {
    const auto* input = eng::InputQueue::TryCurrent();
    if (input == nullptr) return;
    const HyperCasualTemplate::QuestionInfo::ButtonRef* pressed = nullptr;
    // The else-if lets button1 win when keys for both answers go down in the same frame.
    if (input->KeyWentDown(eng::Key::Digit1) || input->KeyWentDown(eng::Key::Left)) {
        pressed = &info.button1;
    } else if (input->KeyWentDown(eng::Key::Digit2) || input->KeyWentDown(eng::Key::Right)) {
        pressed = &info.button2;
    }
    if (pressed == nullptr) return;
    // Click() does nothing on a button that is not interactable, as a tap would.
    if (auto* button = pressed->Lookup(info.GameObject())) button->Click();
}

std::string SQuizControl::CheckButtonTag(const eng::ui::Button& button) const {
    return button.GameObject().Tag() == kRightTag ? "Right" : "Wrong";
}

void SQuizControl::ColoringButton(eng::ui::Button& button, ColorButton color) {
    auto disabled = [&](eng::render::Color tint) {
        eng::ui::ColorBlock block = button.Colors();
        block.disabledColor = tint;
        button.SetColors(block);
    };
    auto sprite = [&](const char* name) {
        // The target graphic is preferred; when it is absent or not an Image, the Image on the
        // button's own object is used. With neither, nothing changes.
        auto* image = dynamic_cast<eng::ui::Image*>(button.TargetGraphic());
        if (image == nullptr) image = button.GameObject().GetComponent<eng::ui::Image>();
        if (image != nullptr) image->SetSprite(QuizSpriteName(name));
    };
    switch (color) {
        case ColorButton::yellow: disabled(kYellow); break;
        case ColorButton::blue: disabled(kBlue); break;
        case ColorButton::green: sprite("block_win"); break;
        case ColorButton::white: sprite("block_default"); break;
        case ColorButton::red: sprite("block_fail"); break;
    }
}

void SQuizControl::ShowArrow(bool isPlayer, ButtonArrows& button) {
    eng::SceneObject* arrow = isPlayer ? button.playerArrow.Get() : button.enemyArrow.Get();
    // Unresolved arrows are not remembered, so HideArrow can use each entry without a null test.
    if (arrow == nullptr) return;
    arrow->SetActive(true);
    activeArrowsInSession.push_back(arrow);
}

void SQuizControl::HideArrow() {
    for (auto* arrow : activeArrowsInSession) arrow->SetActive(false);
}

eng::async::Task<> SQuizControl::RightButtonChoice() {
    // The weak reference is taken before the wait, so a new question cannot change which button is
    // meant, and one destroyed meanwhile is skipped.
    eng::WeakRef<eng::ui::Button> button = questionInfo != nullptr ? questionInfo->rightButton : nullptr;
    co_await eng::async::NextFrame();
    if (auto* right = button.Get()) ColoringButton(*right, ColorButton::green);
}

eng::async::Task<> SQuizControl::WrongButtonChoice() {
    co_await eng::async::NextFrame();
    for (auto* button : choiceWrongButtons) ColoringButton(*button, ColorButton::red);
    choiceWrongButtons.clear();
}

void SQuizControl::ResetQuizSession() {
    playerGetChoice = false;
    enemyGetChoice = false;
    // Left true, this would end the next round's wait in Answer before any tap.
    endSessia = false;
    activeArrowsInSession.clear();
    for (auto* button : buttons) {
        button->SetInteractable(true);
        ColoringButton(*button, ColorButton::white);
    }
}

void SQuizControl::ResetTagButtons() {
    for (auto* button : buttons) button->GameObject().SetTag(kUntagged);
}

void SQuizControl::ShowQuestionPanel() {
    if (auto* panel = questionsPanel.Get()) panel->SetActive(true);
}

void SQuizControl::HideQuestionPanel() {
    if (auto* panel = questionsPanel.Get()) panel->SetActive(false);
}

}  // namespace Nimbrel::HyperCasualTemplate
