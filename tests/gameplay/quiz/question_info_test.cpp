// The question panel's own work: the pool from the table, showing a question with its
// tags and pictures.
#include <gtest/gtest.h>

#include "engine/exceptions.h"
#include "engine/ui/sprite_cache.h"
#include "gameplay/quiz/quiz_scene.h"

namespace {

using quiz_test::QuizScene;

// Keeps the base scene's default table: two questions of three rows each, after the STR_PLAY row.
class PoolOfTwo : public QuizScene {};

TEST_F(PoolOfTwo, SixQuestionTermsInTableOrderMakeTwoQuestionsWithTheirAnswers) {
    StartSystems();
    ASSERT_TRUE(info->firstStart);
    EXPECT_EQ(info->questions, (std::vector<std::string>{"Question 1?", "Question 2?"}));
    EXPECT_EQ(info->rightAnswer, (std::vector<std::string>{"Right 1", "Right 2"}));
    EXPECT_EQ(info->wrongAnswer, (std::vector<std::string>{"Wrong 1", "Wrong 2"}));
    // Seven is the STR_PLAY row plus two questions of three terms, so the question lists are
    // picked out of a larger copy.
    EXPECT_EQ(info->terms.size(), 7u) << "every term is copied, STR_PLAY too";
    EXPECT_EQ(game->QuestionsCount.Value(), 2);
    EXPECT_EQ(info->button1Arrows, Button(1).GameObject().GetComponent<Nimbrel::HyperCasualTemplate::ButtonArrows>());
    ASSERT_NE(info->button1Arrows, nullptr);
    EXPECT_NE(info->button1Arrows->playerArrow.Get(), nullptr) << "the template's arrow paths are found";
}

TEST_F(PoolOfTwo, TheFirstRoundDrawsTheFirstQuestionAndTheNextTheOneLeft) {
    StartSystems();
    for (const char* expected : {"Question 1?", "Question 2?"}) {
        BeginRound();
        EXPECT_EQ(Text(info->questionText), expected);
        Tap(*info->rightButton);
        // Outlasts the second the marks stay up, so the state has left StartRound and the next
        // BeginRound is a real change of state.
        Frames(62);
    }
}

TEST_F(PoolOfTwo, ThePoolIsBuiltOnlyWhileFirstStartIsClearAndInTheCurrentLanguage) {
    StartSystems();
    // The language changes after the pool was built, so English text below means the old lists
    // were kept and Russian text means they were read again.
    texts.ForceLanguage("ru");
    panel->SetActive(false);
    panel->SetActive(true);
    Frames(2);
    EXPECT_EQ(info->questions.front(), "Question 1?") << "built once: firstStart is set";
    panel->SetActive(false);
    // Has to come while the panel is off: the pool is built as the panel comes back on, and only
    // if firstStart is clear by then.
    info->ResetOnFirstStart();
    panel->SetActive(true);
    Frames(2);
    EXPECT_EQ(info->questions.front(), "Вопрос 1?");
}

TEST_F(PoolOfTwo, EqualAnswerTextsTagTheFirstButtonRight) {
    StartSystems();
    for (int draw = 0; draw < 4; ++draw) {  // either order of the two answers
        // The lists are refilled for each draw because showing a question removes it from the
        // pool.
        info->questions = {"Q?"};
        info->rightAnswer = {"Same"};
        info->wrongAnswer = {"Same"};
        // The previous draw left "Right" on this button; without clearing it the check below could
        // pass on a stale tag.
        Button(1).GameObject().SetTag("Untagged");
        info->ShowNewQuestion(0, 0, 0);
        EXPECT_EQ(info->rightButton, &Button(1));
        EXPECT_EQ(Button(1).GameObject().Tag(), "Right");
        EXPECT_EQ(Button(2).GameObject().Tag(), "Untagged");
    }
}

TEST_F(PoolOfTwo, ARightAnswerNamedImageMakesBothAnswersPicturesOfTheirSprites) {
    StartSystems();
    // The second question has plain answers, so the later call can prove that the panel changes
    // back from pictures to texts.
    info->questions = {"Flag?", "Next?"};
    info->rightAnswer = {"IMAGE_flag_japan", "Yes"};
    info->wrongAnswer = {"IMAGE_flag_bangladesh", "No"};
    info->ShowNewQuestion(0, 0, 0);
    for (auto* image : {info->imageCont1.Lookup(*panel), info->imageCont2.Lookup(*panel)}) {
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->GameObject().ActiveSelf());
        EXPECT_TRUE(eng::ui::FindSpriteFile(image->Sprite()).has_value()) << image->Sprite() << " is shipped";
    }
    EXPECT_FALSE(info->button1Text.Lookup(*panel)->GameObject().ActiveSelf());
    // The hidden label still holds the answer's name, here IMAGE_flag_japan or
    // IMAGE_flag_bangladesh, so the comparison holds whichever button the draw gave each answer.
    EXPECT_EQ(info->imageCont1.Lookup(*panel)->Sprite(), "sprites/quiz/" + Text(info->button1Text));
    EXPECT_EQ(info->imageCont2.Lookup(*panel)->Sprite(), "sprites/quiz/" + Text(info->button2Text));
    EXPECT_EQ(game->QuestionsCount.Value(), 1);

    // The same indices reach "Next?" because the first call removed "Flag?" and moved it to
    // position 0.
    info->ShowNewQuestion(0, 0, 0);
    EXPECT_TRUE(info->button1Text.Lookup(*panel)->GameObject().ActiveSelf()) << "a text question shows texts again";
    EXPECT_FALSE(info->imageCont1.Lookup(*panel)->GameObject().ActiveSelf());
}

TEST_F(PoolOfTwo, AQuestionPastTheEndOfTheListsIsAnErrorNamingTheList) {
    StartSystems();
    info->questions = {"Q?"};
    info->rightAnswer = {"R"};
    info->wrongAnswer.clear();  // a pool whose last question lacks its wrong answer
    try {
        info->ShowNewQuestion(0, 0, 0);
        ADD_FAILURE() << "showed a question without its wrong answer";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("no entry 0 in wrongAnswer (0 left)"), std::string::npos) << e.what();
    }
    // All three lists must be checked before the first removal; otherwise a failed call would
    // leave the questions and answers out of step.
    EXPECT_EQ(info->questions.size(), 1u) << "nothing is removed";
}

}  // namespace
