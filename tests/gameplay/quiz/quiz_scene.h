#pragma once
// The quiz on its shipped panel (content/templates/quiz/QuestionPanel.json), headless: a
// screen canvas at the 1080 × 1920 layout, the quiz system under a systems root, a level,
// the CConfig and CGame contracts made by hand, a question table written per test, and a
// stand-in for the game manager's four quiz commands. Pointer taps land where the layout
// put the buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "contracts/managers/c_config.h"
#include "core/app.h"
#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "engine/animator/animator.h"
#include "engine/content/component_registry.h"
#include "engine/content/content.h"
#include "engine/localization/localization.h"
#include "engine/platform/headless_driver.h"
#include "engine/random.h"
#include "engine/render/temp_dir.h"
#include "support/finger.h"
#include "engine/scene/templates.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_content.h"
#include "engine/ui/ui_system.h"
#include "gameplay/quiz/button_arrows.h"
#include "gameplay/quiz/question_info.h"
#include "gameplay/quiz/quiz_component_types.h"
#include "gameplay/quiz/s_quiz_control.h"

namespace quiz_test {

using Nimbrel::HyperCasualTemplate::CGame;
using Nimbrel::HyperCasualTemplate::Game_State;
using Nimbrel::HyperCasualTemplate::LevelInfo;
using Nimbrel::HyperCasualTemplate::QuestionInfo;
using Nimbrel::HyperCasualTemplate::SQuizControl;
using CConfig = Nimbrel::HyperCasualTemplate::Managers::CConfig;
using CoreConfig = Nimbrel::HyperCasualTemplate::Configs::CoreConfig;

inline std::filesystem::path ShippedContent() {
    // This file is <checkout>/tests/gameplay/quiz/quiz_scene.h.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
}

// The table the current test's panels read (the registration asks for it when a panel is made).
inline const eng::Localization*& CurrentTexts() {
    static const eng::Localization* texts = nullptr;
    return texts;
}

// `count` questions "Question i?" with "Right i" and "Wrong i", from number 1.
inline std::string Questions(int count) {
    std::string rows;
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        rows += "key_Q" + n + ",Question " + n + "?,Вопрос " + n + "?\n";
        rows += "key_Q" + n + "_right,Right " + n + ",Верно " + n + "\n";
        rows += "key_Q" + n + "_wrong,Wrong " + n + ",Неверно " + n + "\n";
    }
    return rows;
}

// What the game manager does with the quiz's commands (MGame's ShowQuiz, HideQuiz,
// ActivateQuestionInfoScript), reduced to what the quiz needs to be played: a stand-in.
class StandInGameManager {
public:
    StandInGameManager(CGame& game, QuestionInfo& info) {
        _bag.push_back(game.ShowQuiz.Subscribe([&info](const eng::rx::Unit&) {
            if (auto* group = info.GameObject().GetComponent<eng::ui::CanvasGroup>()) group->SetInteractable(true);
            if (auto* background = info._background.Get()) background->SetActive(true);
            if (auto* panel = info._panel.Get()) panel->SetActive(true);
        }));
        _bag.push_back(game.HideQuiz.Subscribe([&info](const eng::rx::Unit&) {
            if (auto* panel = info._panel.Get()) panel->SetActive(false);
        }));
        _bag.push_back(
            game.ActivateQuestionInfoScript.Subscribe([&info](const eng::rx::Unit&) { info.SetEnabled(true); }));
    }
    ~StandInGameManager() {
        for (auto& d : _bag) d.Dispose();
    }

private:
    std::vector<eng::rx::Disposable> _bag;
};

class QuizScene : public ::testing::Test {
protected:
    explicit QuizScene(const std::string& rows = Questions(2)) : driver(Screen()), ui(driver) {
        Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
        driver.Overlay().SetVisible(false);
        eng::ui::RegisterUiComponentTypes();
        if (!eng::ComponentRegistry::Has("Animator")) eng::Animator::RegisterComponentType();
        Nimbrel::HyperCasualTemplate::RegisterQuizComponentTypes([] { return CurrentTexts(); });
        eng::Content::SetRoot(ShippedContent());
        eng::Random::InitState(7);
        WriteTable(rows);
        CurrentTexts() = &texts;

        CoreConfig core;
        core.timeSession = 10;
        config->CoreConfig = std::make_shared<const CoreConfig>(core);
        _registrations.push_back(Nimbrel::HyperCasualTemplate::App::Common().Register(config));
        _registrations.push_back(Nimbrel::HyperCasualTemplate::App::Common().Register(game));

        auto& canvas = eng::SceneObject::Create("Canvas");
        canvas.AddComponent<eng::ui::Canvas>();
        auto& scaler = canvas.AddComponent<eng::ui::CanvasScaler>();
        scaler.SetUiScaleMode(eng::ui::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1080, 1920});
        panel = &eng::Templates::Instantiate("quiz/QuestionPanel", &canvas);
        info = panel->GetComponent<QuestionInfo>();
        manager = std::make_unique<StandInGameManager>(*game, *info);

        level = &eng::SceneObject::Create("Level").AddComponent<LevelInfo>();
        game->CurrentLevel = level;
        systems = &eng::SceneObject::Create("Systems");
        systems->SetActive(false);
        quiz = &Corvane::Common::InfoSystems::AddSystem<SQuizControl>(*systems);
    }
    ~QuizScene() override {
        manager.reset();
        for (auto& r : _registrations) r.Dispose();
        Nimbrel::HyperCasualTemplate::App::Common().Dispose();
        CurrentTexts() = nullptr;
    }

    static eng::HeadlessConfig Screen() {
        eng::HeadlessConfig config;
        config.width = 540;  // half the reference layout: a tap's pixels are half its units
        config.height = 960;
        return config;
    }

    void WriteTable(const std::string& rows) {
        const auto file = folder / "terms.csv";
        std::ofstream(file, std::ios::trunc) << "Key,en,ru\nSTR_PLAY,PLAY,ИГРАТЬ\n" << rows;
        texts.Load(file);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) driver.Step();
    }
    // The systems root comes on (the game manager's StartGameplay), and the quiz starts.
    void StartSystems() {
        systems->SetActive(true);
        Frames(1);
    }
    // A round from StartRound to the question on screen, its show animation played out.
    void BeginRound() {
        game->GameState = Game_State::StartRound;
        Frames(30);
    }

    eng::ui::Button& Button(int number) const { return *(number == 1 ? info->button1 : info->button2).Lookup(*panel); }
    eng::ui::Button& WrongButton() const { return info->rightButton == &Button(1) ? Button(2) : Button(1); }
    std::string SpriteOf(const eng::ui::Button& button) const {
        return button.GameObject().GetComponent<eng::ui::Image>()->Sprite();
    }
    std::string Text(const QuestionInfo::LabelRef& label) const { return label.Lookup(*panel)->Text(); }

    // A finger down and up on the middle of `button`, as laid out on the screen.
    void Tap(const eng::ui::Button& button) {
        dwtest::QueueTap(driver.Input(), dwtest::MiddleOf(button.GameObject()));
        driver.Step();
    }
    void Press(eng::Key key) {
        driver.Input().Push(eng::KeyEvent{key, true, false});
        driver.Input().Push(eng::KeyEvent{key, false, false});
        driver.Step();
    }

    eng::HeadlessDriver driver;
    eng::ui::UiSystem ui;
    dwtest::TempDir folder;
    eng::Localization texts{eng::FixedLocales({{"en", "GB"}})};
    std::shared_ptr<CConfig> config = std::make_shared<CConfig>();
    std::shared_ptr<CGame> game = std::make_shared<CGame>();
    eng::SceneObject* panel = nullptr;
    QuestionInfo* info = nullptr;
    std::unique_ptr<StandInGameManager> manager;
    LevelInfo* level = nullptr;
    eng::SceneObject* systems = nullptr;
    SQuizControl* quiz = nullptr;

private:
    std::vector<eng::rx::Disposable> _registrations;
};

}  // namespace quiz_test
