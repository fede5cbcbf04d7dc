// Space during the boss fight: a tap unless the screens want the key. Enter and Space press
// a screen's primary button (PrimaryButtonKeys); with one ready, or a dialog open over the
// game, the fight leaves Space to them, so one key press never does both.
#include "engine/ui/primary_button.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/boss/boss_fight_fixture.h"
#include "gui/gui_manager.h"
#include "gui/primary_button_keys.h"
#include "gui/support/gui_scene.h"
#include "screens/fail_screen.h"
#include "screens/game_screen.h"

namespace boss_test {
namespace {

using Nimbrel::Gui::DisplayMode;
using Nimbrel::HyperCasualTemplate::Gui::FailScreen;
using Nimbrel::HyperCasualTemplate::Gui::GameScreen;

class SpaceKeyTest : public BossFightTest {
protected:
    SpaceKeyTest() {
        gui.canvasObject.AddComponent<Nimbrel::Gui::PrimaryButtonKeys>();
        gui.Register<FailScreen>(guitest::AnimationType::None, 0);
        Configure(0.5f, 3, 0);
        SetUpFight();
        counted = tap->OnClick().Subscribe([this](const eng::rx::Unit&) { ++taps; });
    }
    ~SpaceKeyTest() override { counted.Dispose(); }

    // The game screen, with a ready primary button or without one.
    void ShowGameScreen(bool withPrimaryButton) {
        const auto name = guitest::GuiSceneOf<Nimbrel::Gui::GuiManager>::TemplateOf<GameScreen>();
        eng::Templates::UnregisterBuilder(name);
        gui.RegisterBuilder(name, [this, withPrimaryButton](eng::SceneObject& root) {
            guitest::BuildController<GameScreen>(root, guitest::AnimationType::None);
            if (!withPrimaryButton) return;
            auto& button = eng::SceneObject::Create("Pause", &root);
            button.AddComponent<eng::RectTransform>();
            button.AddComponent<eng::ui::Button>().OnClick().Subscribe([this](const eng::rx::Unit&) { ++presses; });
            button.AddComponent<eng::ui::PrimaryButton>();
        });
        gui.manager->Show<GameScreen>(DisplayMode::Screen);
        Frames(2);
    }

    guitest::GuiSceneOf<Nimbrel::Gui::GuiManager> gui;
    eng::rx::Disposable counted;
    int taps = 0;
    int presses = 0;  // of the game screen's primary button
};

TEST_F(SpaceKeyTest, OverTheGameScreenWithoutAPrimaryButtonSpaceIsATap) {
    ShowGameScreen(false);
    StartFight();
    Space();
    EXPECT_EQ(taps, 1);
    EXPECT_FLOAT_EQ(Energy(), 0.5f);
}

TEST_F(SpaceKeyTest, AReadyPrimaryButtonOfTheScreenTakesSpaceAndTheFightDoesNot) {
    ShowGameScreen(true);
    StartFight();
    Space();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(taps, 0);
    EXPECT_FLOAT_EQ(Energy(), 0);
}

TEST_F(SpaceKeyTest, ADialogOverTheGameTakesSpaceFromTheFight) {
    ShowGameScreen(false);
    StartFight();
    gui.manager->Show<FailScreen>(DisplayMode::Dialog);
    Frames(2);
    Space();
    EXPECT_EQ(taps, 0);
    gui.manager->Close(*gui.manager->TryGet<FailScreen>(), false);
    Frames(2);
    Space();
    EXPECT_EQ(taps, 1) << "the fight has the key again once the dialog is closed";
}

}  // namespace
}  // namespace boss_test
