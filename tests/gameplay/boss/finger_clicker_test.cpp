// The finger clicker: the finger hint read from content, run by its own screen
// initialisation (the hint itself is tested on the game screen, which shares it).
#include <gtest/gtest.h>

#include "contracts/modules/input/c_input.h"
#include "core/modules.h"
#include "engine/async/routine.h"
#include "engine/content/component_registry.h"
#include "engine/support/probe.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_content.h"
#include "gameplay/boss/finger_clicker.h"
#include "gameplay/gameplay_component_types.h"
#include "gameplay/support/contracts_fixture.h"

namespace {

using Corvane::Common::Modules::Input::CInput;
using Nimbrel::HyperCasualTemplate::FingerClicker;

// Sets up what the clicker works with: a configuration that asks for two taps, the input module
// whose OnTap the tests fire by hand, and a current level. Make() then builds the clicker from
// JSON, and each test starts Init() itself, after the level's tutorial flag has its final value.
class FingerClickerTest : public dwtest::ContractsFixture {
protected:
    FingerClickerTest() {
        dwtest::NoPhysicsSteps(engine);
        // The registry outlives a single test, so CanvasGroup stands as the sign that the UI types
        // are already in it.
        if (!eng::ComponentRegistry::Has("CanvasGroup")) eng::ui::RegisterUiComponentTypes();
        Nimbrel::HyperCasualTemplate::RegisterGameplayComponentTypes();
        auto core = std::make_shared<Nimbrel::HyperCasualTemplate::Configs::CoreConfig>();
        core->tutorialTapCount = 2;
        config->CoreConfig = core;
        RegisterContracts();
        registrations.Add(Corvane::Common::Modules::Modules::All().Register(input));
        game->CurrentLevel = &eng::SceneObject::Create("Level").AddComponent<Nimbrel::HyperCasualTemplate::LevelInfo>();
    }
    // Modules::All() is reached statically and isn't owned by the fixture, so it is emptied here
    // before the next test registers its own input.
    ~FingerClickerTest() override { Corvane::Common::Modules::Modules::All().Dispose(); }

    // A FingerClicker as content writes it, over a finger that starts clear.
    FingerClicker& Make() {
        auto& root = eng::SceneObject::Create("Clicker");
        // Kept inactive until the finger exists and the component has its fields, so activation
        // finds the path "Finger" in place.
        root.SetActive(false);
        auto& finger = eng::SceneObject::Create("Finger", &root);
        finger.AddComponent<eng::RectTransform>();
        // Starting at 0 gives the alpha checks their meaning: 1 shows that Init() raised it, 0
        // that it left the finger alone.
        finger.AddComponent<eng::ui::CanvasGroup>().SetAlpha(0);
        const eng::ContentLocation at{"templates/boss/Clicker.json", "components[0]"};
        auto& clicker = static_cast<FingerClicker&>(eng::ComponentRegistry::Add(
            root, "FingerClicker", nlohmann::json{{"tutorialFinger", "Finger"}, {"animationType", "None"}}, at, at));
        root.SetActive(true);
        return clicker;
    }

    std::shared_ptr<CInput> input = std::make_shared<CInput>();
};

TEST_F(FingerClickerTest, ItsInitialisationShowsTheFingerOnATutorialLevelUntilTheConfiguredTaps) {
    game->CurrentLevel.Value()->showTutorial = true;
    FingerClicker& clicker = Make();
    auto init = eng::async::StartRoutine(clicker.Init(), "FingerClicker.Init");
    Frames(30);
    eng::SceneObject* finger = clicker.tutorialFingerGO();
    ASSERT_NE(finger, nullptr);
    EXPECT_FLOAT_EQ(finger->GetComponent<eng::ui::CanvasGroup>()->Alpha(), 1);
    EXPECT_TRUE(clicker.FingerTween().IsActive());
    // With a count of two, the first tap must leave the tween running and the second stops it at
    // once. The finger's object is checked for being inactive only 30 frames later, which leaves
    // time for it to be hidden.
    input->OnTap.Execute();
    EXPECT_TRUE(clicker.FingerTween().IsActive()) << "one tap of two";
    input->OnTap.Execute();
    EXPECT_FALSE(clicker.FingerTween().IsActive());
    Frames(30);
    EXPECT_FALSE(finger->ActiveSelf());
}

// Here showTutorial keeps its default. The frames still run, so a finger that appeared late would
// be caught too.
TEST_F(FingerClickerTest, ALevelWithoutTheTutorialShowsNoFinger) {
    FingerClicker& clicker = Make();
    auto init = eng::async::StartRoutine(clicker.Init(), "FingerClicker.Init");
    Frames(30);
    EXPECT_FALSE(clicker.FingerTween().IsActive());
    EXPECT_FLOAT_EQ(clicker.tutorialFingerGO()->GetComponent<eng::ui::CanvasGroup>()->Alpha(), 0);
}

}  // namespace
