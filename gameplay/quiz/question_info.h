#pragma once
// QuestionInfo: the question panel of the game scene. It builds the question pool from
// the localization table's "key_Q" terms (question, right answer, wrong answer in term
// order), shows one question with two answers and a countdown, and drops each question
// once it is asked.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/info_systems/base_info.h"
#include "engine/async/task.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "utils/component_ref.h"

namespace eng {
class Localization;
class SceneObject;
}  // namespace eng
namespace eng::ui {
class Button;
class Image;
class Label;
}  // namespace eng::ui
namespace Nimbrel::HyperCasualTemplate::Managers {
class CConfig;
}

namespace Nimbrel::HyperCasualTemplate {

class ButtonArrows;
class CGame;

// Fields in the order the quiz declares them. The panel's object also carries a
// CanvasGroup and, among its children, an Animator with "ShowQuestionPanel" and
// "HideQuestionPanel" (played by the game manager).
class QuestionInfo : public Corvane::Common::InfoSystems::InfoImplementation::BaseInfo<QuestionInfo> {
public:
    using LabelRef = Nimbrel::Gui::ComponentRef<eng::ui::Label>;
    using ButtonRef = Nimbrel::Gui::ComponentRef<eng::ui::Button>;
    using ImageRef = Nimbrel::Gui::ComponentRef<eng::ui::Image>;

    std::vector<std::string> terms;        // every term name, copied when the pool is built
    std::vector<std::string> table;        // the "key_Q" terms' translations, in term order
    std::vector<std::string> questions;    // not asked yet
    std::vector<std::string> rightAnswer;  // index for index with questions
    std::vector<std::string> wrongAnswer;  // index for index with questions
    LabelRef questionText{Nimbrel::Gui::ComponentRefUnset::IsNone};
    LabelRef button1Text{Nimbrel::Gui::ComponentRefUnset::IsNone};
    LabelRef button2Text{Nimbrel::Gui::ComponentRefUnset::IsNone};
    ButtonRef button1{Nimbrel::Gui::ComponentRefUnset::IsNone};
    ButtonRef button2{Nimbrel::Gui::ComponentRefUnset::IsNone};
    ButtonArrows* button1Arrows = nullptr;  // found on button1 when the pool is built
    ButtonArrows* button2Arrows = nullptr;
    bool firstStart = false;                      // the pool is built; cleared to rebuild it
    eng::ui::Button* rightButton = nullptr;       // carries the current question's right answer
    std::vector<eng::SceneObject*> activeArrows;  // created empty; not used
    LabelRef timeText{Nimbrel::Gui::ComponentRefUnset::IsNone};
    float timeValue = 0.0f;  // seconds left
    bool stopTimer = false;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CGame> _game;
    eng::WeakRef<eng::SceneObject> _panel;                         // the panel's body
    eng::WeakRef<eng::SceneObject> _background;                    // its backdrop
    ImageRef imageCont1{Nimbrel::Gui::ComponentRefUnset::IsNone};  // picture answers
    ImageRef imageCont2{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // The table the pool is built from: the game's (RegisterQuizComponentTypes) or a test's.
    // Without one the pool is empty and the build says so in the log.
    const eng::Localization* texts = nullptr;
    // Paths below the panel from content for _panel and _background ("Panel"), looked up
    // when it is created; an object set in code is kept.
    std::string panelPath;
    std::string backgroundPath;

    // Appends to `array` every entry of `table` whose place in its triple is `numLine`
    // (0 question, 1 right answer, 2 wrong answer).
    void FillTheList(std::vector<std::string>& array, std::int32_t numLine);
    // Clears table, questions, rightAnswer and wrongAnswer.
    void ClearLists();
    // One frame of the countdown: timeValue -= the frame's step while it is ≥ 0 and not
    // stopped; timeText shows it truncated toward zero.
    void StartTimer();
    void StopTimer();
    // stopTimer = false; timeValue = CoreConfig::timeSession.
    void ResetTimer();
    // Shows questions[questionNum] with rightAnswer[button1Right] and
    // wrongAnswer[button2Wrong] in a random order, tags the right button "Right", then
    // removes the three entries and updates CGame::QuestionsCount.
    void ShowNewQuestion(std::int32_t questionNum, std::int32_t button1Right, std::int32_t button2Wrong);
    // Answer texts on, pictures off.
    void ShowTextQuestion();
    // Pictures on, answer texts off.
    void ShowImageQuestion();
    // Clears firstStart; nothing calls it.
    void ResetOnFirstStart();
    // The enable step's build once CConfig and CGame are known (steps 2 to 7): the lists
    // from `texts`, the arrows of both buttons, QuestionsCount, firstStart = true. The quiz
    // also calls it when the last question has been asked, so a long level asks the pool
    // again rather than stopping.
    void BuildPool();

protected:
    void OnCreate() override;
    // Builds the pool unless firstStart is set (await CConfig, then CGame).
    eng::async::Task<> OnInfoEnable() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
