/*
 * Runs a quiz panel: gathers translated terms into a pool of questions with right and wrong
 * answers, shows one question with its two answers in random order, and counts down the time.
 * OnInfoEnable waits for the configuration and the game, then BuildPool fills three parallel
 * lists, and ShowNewQuestion consumes one entry from each. The lists pair up by index, so a
 * question keeps its own answers only when the same index is given for all three.
 */
#include "gameplay/quiz/question_info.h"

#include <cmath>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_config.h"
#include "core/app.h"
#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/localization/localization.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "gameplay/quiz/button_arrows.h"
#include "gameplay/quiz/object_path_field.h"
#include "gameplay/quiz/question_terms.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

constexpr const char* kRightTag = "Right";

void SetActive(eng::Component* component, bool active) {
    if (component != nullptr) component->GameObject().SetActive(active);
}

// The countdown's text: the seconds left, truncated toward zero ("0" just past zero too).
std::string Seconds(float value) { return std::to_string(static_cast<int>(std::trunc(value))); }

}  // namespace

void QuestionInfo::FillTheList(std::vector<std::string>& array, std::int32_t numLine) {
    std::int32_t counter = 0;
    for (const auto& entry : table) {
        if (counter == numLine) array.push_back(entry);
        // The counter cycles 0, 1, 2 along the table, so numLine 1 takes entries 1, 4, 7. An
        // incomplete last triple leaves the lists uneven: four entries give two questions but one
        // right and one wrong answer.
        counter = (counter + 1) % 3;
    }
}

void QuestionInfo::ClearLists() {
    table.clear();
    questions.clear();
    rightAnswer.clear();
    wrongAnswer.clear();
}

void QuestionInfo::StartTimer() {
    // The test comes before the subtraction, so the last step can leave timeValue a little below
    // zero (0.01 - 0.02 = -0.01), where it stays until it is set again. A null engine makes the
    // step zero.
    if (timeValue >= 0 && !stopTimer) {
        const auto* engine = eng::Engine::TryCurrent();
        timeValue -= engine != nullptr ? static_cast<float>(engine->GetTime().deltaTime) : 0.0f;
    }
    if (auto* label = timeText.Resolve(GameObject(), "QuestionInfo", "timeText")) label->SetText(Seconds(timeValue));
}

void QuestionInfo::StopTimer() { stopTimer = true; }

void QuestionInfo::ResetTimer() {
    stopTimer = false;
    // Without a configuration the countdown starts at zero.
    timeValue = _config != nullptr ? static_cast<float>(_config->Core().timeSession) : 0.0f;
}

void QuestionInfo::ShowNewQuestion(std::int32_t questionNum, std::int32_t button1Right, std::int32_t button2Wrong) {
    // A bad index is a broken pool (the start-up check refuses one): say which list is short.
    auto at = [](const std::vector<std::string>& list, std::int32_t index, const char* name) -> const std::string& {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
            throw eng::InvalidOperationException("QuestionInfo::ShowNewQuestion: no entry " + std::to_string(index) +
                                                 " in " + name + " (" + std::to_string(list.size()) +
                                                 " left); the question pool is empty or lacks answers");
        }
        return list[static_cast<std::size_t>(index)];
    };
    // All three indices are checked before anything changes, so a bad one throws with the panel
    // and the lists as they were. `question` refers into the list, so its entry must not be erased
    // until the label has its text; the answers are copies.
    const std::string& question = at(questions, questionNum, "questions");
    const std::string right = at(rightAnswer, button1Right, "rightAnswer");
    const std::string wrong = at(wrongAnswer, button2Wrong, "wrongAnswer");

    // Text mode is restored first because the previous question may have left the pictures on; a
    // picture question switches back further down.
    ShowTextQuestion();
    auto* label1 = button1Text.Resolve(GameObject(), "QuestionInfo", "button1Text");
    auto* label2 = button2Text.Resolve(GameObject(), "QuestionInfo", "button2Text");
    if (auto* label = questionText.Resolve(GameObject(), "QuestionInfo", "questionText")) label->SetText(question);
    const bool rightFirst = eng::Random::Range(0, 2) == 0;
    const std::string& first = rightFirst ? right : wrong;
    const std::string& second = rightFirst ? wrong : right;
    if (label1 != nullptr) label1->SetText(first);
    if (label2 != nullptr) label2->SetText(second);

    // The first button showing the right text carries it (both do when the texts are equal).
    rightButton = nullptr;
    eng::ui::Button* shown[] = {button1.Resolve(GameObject(), "QuestionInfo", "button1"),
                                button2.Resolve(GameObject(), "QuestionInfo", "button2")};
    const std::string* texts[] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        // An unresolved button is skipped. If the right text appears only on that one, rightButton
        // stays null.
        if (shown[i] != nullptr && *texts[i] == right) {
            shown[i]->GameObject().SetTag(kRightTag);
            rightButton = shown[i];
            break;
        }
    }

    // The right answer alone decides the mode, yet both texts are then turned into sprite names,
    // so the wrong answer must name a picture too.
    if (IsPictureAnswer(right)) {
        ShowImageQuestion();
        if (auto* image = imageCont1.Resolve(GameObject(), "QuestionInfo", "imageCont1")) {
            image->SetSprite(QuizSpriteName(first));
        }
        if (auto* image = imageCont2.Resolve(GameObject(), "QuestionInfo", "imageCont2")) {
            image->SetSprite(QuizSpriteName(second));
        }
    }

    // Erasing shifts later entries down by one: after removing index 1 from A, B, C, index 1 is C.
    // Using the same index in each list keeps the rest paired. The count given to the game
    // excludes the question now on screen.
    questions.erase(questions.begin() + questionNum);
    if (_game != nullptr) _game->QuestionsCount = static_cast<std::int32_t>(questions.size());
    rightAnswer.erase(rightAnswer.begin() + button1Right);
    wrongAnswer.erase(wrongAnswer.begin() + button2Wrong);
}

void QuestionInfo::ShowTextQuestion() {
    SetActive(button1Text.Lookup(GameObject()), true);
    SetActive(button2Text.Lookup(GameObject()), true);
    SetActive(imageCont1.Lookup(GameObject()), false);
    SetActive(imageCont2.Lookup(GameObject()), false);
}

void QuestionInfo::ShowImageQuestion() {
    SetActive(imageCont1.Lookup(GameObject()), true);
    SetActive(imageCont2.Lookup(GameObject()), true);
    SetActive(button1Text.Lookup(GameObject()), false);
    SetActive(button2Text.Lookup(GameObject()), false);
}

void QuestionInfo::ResetOnFirstStart() { firstStart = false; }

void QuestionInfo::OnCreate() {
    FindObjectAtPath(GameObject(), _panel, panelPath, "QuestionInfo", "panel");
    FindObjectAtPath(GameObject(), _background, backgroundPath, "QuestionInfo", "background");
}

void QuestionInfo::BuildPool() {
    // Needed on a rebuild, because FillTheList only appends. The table stores finished
    // translations, so texts already pooled don't follow a later language change until the pool is
    // built again.
    ClearLists();
    if (texts != nullptr) {
        terms = texts->TermNames();
        for (const auto& term : terms) {
            if (IsQuestionTerm(term)) table.push_back(texts->Translate(term));
        }
    } else {
        terms.clear();
        eng::Log::Error("QuestionInfo on '" + GameObject().Name() +
                        "' has no localization table, so the question pool is empty: make it through the game's "
                        "component types (RegisterQuizComponentTypes) or set its texts");
    }
    FillTheList(questions, 0);
    FillTheList(rightAnswer, 1);
    FillTheList(wrongAnswer, 2);
    // Gives null when the button can't be resolved or has no ButtonArrows, so both arrow fields
    // may be null after a build.
    auto arrowsOf = [this](const ButtonRef& button, const char* field) -> ButtonArrows* {
        auto* found = button.Resolve(GameObject(), "QuestionInfo", field);
        auto* arrows = found != nullptr ? found->GameObject().GetComponent<ButtonArrows>() : nullptr;
        if (arrows != nullptr) arrows->FindArrows();
        return arrows;
    };
    button1Arrows = arrowsOf(button1, "button1");
    button2Arrows = arrowsOf(button2, "button2");
    if (_game != nullptr) _game->QuestionsCount = static_cast<std::int32_t>(questions.size());
    // Set even when the pool came out empty, so OnInfoEnable won't build again until the flag is
    // cleared.
    firstStart = true;
}

eng::async::Task<> QuestionInfo::OnInfoEnable() {
    if (firstStart) co_return;
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
    _game = co_await App::Common().ResolveAsync<CGame>();
    // Comes after both waits because the build writes the question count into _game, a step it
    // skips when _game is null.
    BuildPool();
}

}  // namespace Nimbrel::HyperCasualTemplate
