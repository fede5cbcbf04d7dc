// A quiz round on the shipped panel, played by scripted taps and keys with the seeded
// random source: the marks on the blocks, the countdown, the end of the round and what the
// other states do to the panel.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/key.h"
#include "gameplay/quiz/question_terms.h"
#include "gameplay/quiz/quiz_scene.h"

namespace {

using quiz_test::Game_State;
using quiz_test::QuizScene;
using SQuizControlColor = quiz_test::SQuizControl::ColorButton;

// Sprite names as the Image component reports them, without a file extension.
constexpr const char* kDefault = "sprites/quiz/block_default";
constexpr const char* kWin = "sprites/quiz/block_win";
constexpr const char* kFail = "sprites/quiz/block_fail";

// Plays rounds on a pool of six, one more than the five rounds of the longest row-by-row test, so
// that one does not run the pool out.
class QuizRound : public QuizScene {
protected:
    QuizRound() : QuizScene(quiz_test::Questions(6)) {}

    // The second of the round after the answer, `elapsed` frames after the tap's: the fight
    // begins and the blocks are plain. (The answer is seen the frame of the tap or the next.)
    void ExpectRoundEnds(int elapsed) {
        // At 1/60 s a frame, the marks' second is 60 frames. This stops at frame 56 after the tap,
        // just inside it, and the 8 frames below reach 64, just past it. `elapsed` is subtracted
        // so that frames already run by the caller are not counted twice.
        Frames(56 - elapsed);
        EXPECT_EQ(game->GameState.Value(), Game_State::StartRound) << "the marks stay up for a second";
        Frames(8);
        EXPECT_EQ(game->GameState.Value(), Game_State::StartFight);
        for (int b : {1, 2}) {
            EXPECT_EQ(SpriteOf(Button(b)), kDefault) << "button " << b;
            EXPECT_TRUE(Button(b).Interactable()) << "button " << b;
            EXPECT_EQ(Button(b).GameObject().Tag(), "Untagged") << "button " << b;
        }
        // The session time set in the fixture's config, back on display for the next round.
        EXPECT_EQ(Text(info->timeText), "10");
        EXPECT_FALSE(info->_panel->ActiveSelf()) << "hidden by the game manager's HideQuiz";
    }
};

TEST_F(QuizRound, ARightTapMarksThatBlockWonAndASecondLaterTheFightBegins) {
    StartSystems();
    BeginRound();
    ASSERT_TRUE(info->_panel->ActiveInHierarchy());
    eng::ui::Button& right = *info->rightButton;
    EXPECT_EQ(right.GameObject().Tag(), "Right");
    // "Question " is nine characters long, so index 9 is the number: "Question 3?" gives "3" and
    // the button must read "Right 3". One digit is enough for six questions.
    const std::string number = Text(info->questionText).substr(9, 1);  // "Question N?"
    EXPECT_EQ(right.GameObject().GetComponentInChildren<eng::ui::Label>()->Text(), "Right " + number);

    Tap(right);
    Frames(2);
    EXPECT_EQ(SpriteOf(right), kWin);
    EXPECT_EQ(SpriteOf(WrongButton()), kDefault);
    EXPECT_TRUE(level->playerWinRound);
    // The whole group is locked, not the single buttons; ShowQuiz unlocks it again when the next
    // round opens.
    EXPECT_FALSE(info->GameObject().GetComponent<eng::ui::CanvasGroup>()->Interactable()) << "no second answer";
    ExpectRoundEnds(2);
}

// Each row is one round in the same scene; the player's side clears playerWinRound between
// rounds, as the fighters' system does.
TEST_F(QuizRound, TapsAndKeysChooseAnAnswerAndOnlyAWrongChoiceIsMarkedFailed) {
    // A key is tied to a button's place, not to an answer, so a key row can turn out right or
    // wrong depending on the draw. The expected mark is therefore worked out in the loop and not
    // stored here.
    struct Case {
        const char* label;
        eng::Key key;  // Unknown: tap the wrong answer instead
        int pressed;   // the button the key presses
    };
    const Case cases[] = {
        {"a tap on the wrong answer", eng::Key::Unknown, 0},
        {"key 1", eng::Key::Digit1, 1},
        {"key 2", eng::Key::Digit2, 2},
        {"the left arrow", eng::Key::Left, 1},
        {"the right arrow", eng::Key::Right, 2},
    };
    StartSystems();
    for (const auto& c : cases) {
        level->playerWinRound = false;
        BeginRound();
        // Must be picked after BeginRound, because each new question decides again which button
        // holds the right answer.
        eng::ui::Button& chosen = c.key == eng::Key::Unknown ? WrongButton() : Button(c.pressed);
        eng::ui::Button& other = &chosen == &Button(1) ? Button(2) : Button(1);
        // Taken before the answer is given, so the comparison uses the round's own right button
        // and not a later state.
        const bool right = &chosen == info->rightButton;
        if (c.key == eng::Key::Unknown) {
            Tap(chosen);
        } else {
            Press(c.key);
        }
        Frames(2);
        EXPECT_EQ(SpriteOf(chosen), right ? kWin : kFail) << c.label;
        EXPECT_EQ(SpriteOf(other), kDefault) << c.label << ": the right answer is not shown after a wrong one";
        EXPECT_EQ(level->playerWinRound, right) << c.label;
        Press(c.key == eng::Key::Digit1 ? eng::Key::Digit2 : eng::Key::Digit1);
        EXPECT_EQ(SpriteOf(other), kDefault) << c.label << ": a second key changes nothing";
        // Three frames have passed since the answer: the two above and the one that the second key
        // press steps.
        ExpectRoundEnds(3);
    }
}

TEST_F(QuizRound, TheCountdownRunsFromTheSessionTimeToZeroAndTheRoundStillWaitsForATap) {
    StartSystems();
    // Set directly instead of through BeginRound, whose 30 frames would already use up half a
    // second of the count.
    game->GameState = Game_State::StartRound;
    struct Step {
        int frames;  // more frames of 1/60 s
        const char* shown;
    };
    // The seconds are shown without their fraction: from 10, 30 frames leave about 9.5 and show
    // "9", 90 in all leave about 8.5, and 570 leave about 0.5. The last step runs well past zero
    // and must still show "0", not a negative number.
    const Step steps[] = {{30, "9"}, {60, "8"}, {480, "0"}, {120, "0"}};
    for (const auto& step : steps) {
        Frames(step.frames);
        EXPECT_EQ(Text(info->timeText), step.shown) << "after " << step.frames << " more frames";
    }
    EXPECT_LT(info->timeValue, 0.0f);
    // The frame that crosses zero can overshoot by at most its own length, 1/60 s or about 0.017.
    EXPECT_GT(info->timeValue, -0.02f) << "the count stops once it has passed zero";
    EXPECT_EQ(game->GameState.Value(), Game_State::StartRound);
    Tap(*info->rightButton);
    // Zero, because the frame that Tap steps itself is not part of the count.
    ExpectRoundEnds(0);
}

TEST_F(QuizRound, EachQuestionIsAskedOnceAndARunOutPoolStartsAgainSoTheLevelGoesOn) {
    StartSystems();
    EXPECT_EQ(game->QuestionsCount.Value(), 6);
    std::vector<std::string> asked;
    // Eight rounds are two more than the pool holds, so the refill falls inside the loop.
    for (int round = 0; round < 8; ++round) {
        BeginRound();
        asked.push_back(Text(info->questionText));
        Tap(*info->rightButton);
        Frames(62);
        ASSERT_EQ(game->GameState.Value(), Game_State::StartFight) << "round " << round;
        // Checked after each round, including the sixth, which used the last question: the pool
        // must already be full again by then and not only when the next question is drawn.
        EXPECT_GE(game->QuestionsCount.Value(), 1) << "round " << round << ": the level can always decide";
    }
    const std::set<std::string> firstSix(asked.begin(), asked.begin() + 6);
    EXPECT_EQ(firstSix.size(), 6u) << "no question twice before all are asked";
    EXPECT_EQ(game->QuestionsCount.Value(), 4) << "six, then the pool again less the two asked since";
}

TEST_F(QuizRound, FinishInTheMiddleOfARoundEndsItAndNoFightFollows) {
    StartSystems();
    BeginRound();
    // The state changes while the question is still open, and the tap comes after it, so a late
    // answer must neither mark a block nor start the countdown to the fight.
    game->GameState = Game_State::Finish;
    Tap(*info->rightButton);
    // Twice the second that normally separates an answer from the fight, so a transition still
    // pending would show.
    Frames(120);
    EXPECT_EQ(game->GameState.Value(), Game_State::Finish);
    EXPECT_EQ(SpriteOf(*info->rightButton), kDefault);
}

TEST_F(QuizRound, TheBossHidesThePanelAndAnEndingHidesItsBackdrop) {
    StartSystems();
    BeginRound();
    ASSERT_TRUE(info->_background->ActiveSelf());
    Tap(*info->rightButton);
    Frames(62);
    game->GameState = Game_State::Boss;
    EXPECT_FALSE(panel->ActiveSelf());
    // Deactivating the panel must not drop the system's reference to it, or the backdrop could not
    // be reached later.
    EXPECT_EQ(quiz->QuestionInfo(), info) << "still known: the game manager shows its backdrop at the next start";
    for (auto ending : {Game_State::SessionFinishWin, Game_State::SessionFinishLos}) {
        // Switched on again for each ending, since the first one has just hidden it and the second
        // would otherwise prove nothing.
        info->_background->SetActive(true);
        game->GameState = ending;
        EXPECT_FALSE(info->_background->ActiveSelf()) << static_cast<int>(ending);
    }
}

TEST_F(QuizRound, ALevelLeftMidRoundLeavesNoPanelOrBackdropOnTheScreen) {
    StartSystems();
    BeginRound();
    ASSERT_TRUE(info->_panel->ActiveSelf());
    // Stops the system with a question still open, so hiding the panel has to happen on its way
    // out and cannot wait for the end of the round.
    systems->SetActive(false);  // the game manager's OnLevelCompleted after a shortcut click
    EXPECT_FALSE(info->_panel->ActiveSelf());
    EXPECT_FALSE(info->_background->ActiveSelf());
    Frames(120);
    EXPECT_NE(game->GameState.Value(), Game_State::StartFight) << "the round ended with its system";
}

// The game manager's RestartQuestionInfo: the panel off and on again with firstStart clear.
TEST_F(QuizRound, APanelRegisteredAgainHasTheFullPoolAndPlaysEachRoundOnce) {
    StartSystems();
    BeginRound();
    Tap(*info->rightButton);
    Frames(62);
    EXPECT_EQ(game->QuestionsCount.Value(), 5);
    panel->SetActive(false);
    // Clearing firstStart while the panel is off makes the next activation rebuild the lists,
    // which brings the count from 5 back to 6.
    info->ResetOnFirstStart();
    panel->SetActive(true);
    Frames(2);
    EXPECT_EQ(game->QuestionsCount.Value(), 6);
    BeginRound();
    // A subscription left over from the first registration would answer StartRound as well and
    // bring the count down to 4.
    EXPECT_EQ(game->QuestionsCount.Value(), 5) << "one question drawn, not two";
    Tap(*info->rightButton);
    Frames(62);
    EXPECT_EQ(game->GameState.Value(), Game_State::StartFight);
}

}  // namespace

namespace {

// The parts of the quiz no round uses: the arrows, and the two colours that tint a
// locked button instead of changing its block.
TEST_F(QuizRound, ArrowsShowAndHideAndYellowOrBlueOnlyTintALockedButton) {
    StartSystems();
    ASSERT_NE(info->button1Arrows, nullptr);
    // The flag chooses the side: true shows the button's player arrow, false its enemy arrow.
    // HideArrow takes no button and has to clear both.
    quiz->ShowArrow(true, *info->button1Arrows);
    quiz->ShowArrow(false, *info->button2Arrows);
    EXPECT_TRUE(info->button1Arrows->playerArrow->ActiveSelf());
    EXPECT_FALSE(info->button1Arrows->enemyArrow->ActiveSelf());
    EXPECT_TRUE(info->button2Arrows->enemyArrow->ActiveSelf());
    quiz->HideArrow();
    EXPECT_FALSE(info->button1Arrows->playerArrow->ActiveSelf());
    EXPECT_FALSE(info->button2Arrows->enemyArrow->ActiveSelf());

    using Color = SQuizControlColor;
    struct Case {
        Color color;
        eng::render::Color disabled;
    };
    const Case cases[] = {{Color::yellow, {255, 235, 4, 255}}, {Color::blue, {0, 0, 255, 255}}};
    for (const auto& c : cases) {
        // A copy made before colouring and renewed for each row, so only the change made by this
        // call is compared.
        const auto before = Button(1).Colors();
        quiz->ColoringButton(Button(1), c.color);
        EXPECT_EQ(Button(1).Colors().disabledColor, c.disabled);
        EXPECT_EQ(Button(1).Colors().normalColor, before.normalColor);
        EXPECT_EQ(SpriteOf(Button(1)), kDefault) << "the block stays";
    }
}

}  // namespace
