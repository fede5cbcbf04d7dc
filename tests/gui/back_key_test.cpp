// The back key: offered to the controllers from the top down, through the listener the
// manager found or made, and switched off and on by priority.
#include <gtest/gtest.h>

#include "engine/platform/input_event.h"
#include "engine/platform/key.h"
#include "gui/support/gui_fixture.h"

namespace {

using namespace guitest;

// Counts the runs of the hook for a key nobody took.
class CountingManager : public GuiManager {
public:
    int nobodyCared = 0;
    void OnAndroidBackButtonPressedAndNobodyCares() override { ++nobodyCared; }
};

// A controller on the base class only: it takes the key and does nothing with it.
class BareController final : public GuiControllerBase {
public:
    void Close() override {}
};

class TheBackKey : public GuiTestOf<CountingManager> {
protected:
    TheBackKey() {
        RegisterBuilder("gui/BareController", [](eng::SceneObject& root) {
            root.SetName("BareController");
            root.AddComponent<eng::RectTransform>();
            root.AddComponent<eng::ui::CanvasGroup>();
            root.AddComponent<BareController>();
        });
        pool.Prefill("gui/BareController", 1);
    }
    // The key goes down and the frame hears it.
    void PressBack() {
        input.Push(eng::KeyEvent{eng::Key::Escape, true, false});
        Frames(1);
        input.Push(eng::KeyEvent{eng::Key::Escape, false, false});
        Frames(1);
    }
};

TEST_F(TheBackKey, WithOnlyAScreenAndAPanelOpenClosesNothingAndRunsTheHookForAKeyNobodyTook) {
    manager.Show<TopPanel>(DisplayMode::Persistent);
    manager.Show<LobbyScreen>(DisplayMode::Screen);
    manager.OnAndroidBackButtonPressed();
    EXPECT_EQ(StackClasses(), (Names{"LobbyScreen", "TopPanel"}));
    EXPECT_EQ(manager.nobodyCared, 1);
}

TEST_F(TheBackKey, ClosesTheTopDialogOnlyAndCountsAsTaken) {
    manager.Show<LobbyScreen>(DisplayMode::Screen);
    manager.Show<RateUsDialog>(DisplayMode::Dialog);
    manager.Show<SettingsDialog>(DisplayMode::Dialog);
    manager.OnAndroidBackButtonPressed();
    EXPECT_EQ(StackClasses(), (Names{"LobbyScreen", "RateUsDialog"}));
    EXPECT_EQ(manager.nobodyCared, 0);
}

TEST_F(TheBackKey, IsTakenWithoutEffectByAControllerOfTheBaseClass) {
    manager.Show<LobbyScreen>(DisplayMode::Screen);
    manager.Show(GuiType::Of<BareController>(), DisplayMode::Persistent);
    manager.Show<RateUsDialog>(DisplayMode::Dialog);
    manager.OnAndroidBackButtonPressed();  // the dialog closes
    manager.OnAndroidBackButtonPressed();  // the bare controller takes it
    EXPECT_EQ(StackClasses(), (Names{"LobbyScreen", "BareController"}));
    EXPECT_EQ(manager.nobodyCared, 0);
}

TEST_F(TheBackKey, ArrivesThroughTheListenerTheManagerMadeUnderTheCanvas) {
    ASSERT_NE(manager.GetBackButtonListener(), nullptr);
    EXPECT_EQ(manager.GetBackButtonListener()->GameObject().Parent(), &canvasObject);
    EXPECT_EQ(manager.GetBackButtonListener()->GameObject().Name(), "BackButtonListener");
    int heard = 0;
    auto subscription = manager.OnBackButton().Subscribe([&heard](const eng::rx::Unit&) { ++heard; });
    manager.Show<RateUsDialog>(DisplayMode::Dialog);

    PressBack();

    EXPECT_TRUE(manager.Stack().empty());
    EXPECT_EQ(heard, 1);
}

TEST_F(TheBackKey, IsIgnoredWhileProcessingIsSwitchedOff) {
    manager.Show<RateUsDialog>(DisplayMode::Dialog);
    manager.DisableBackButtonProcessing(true);
    PressBack();
    EXPECT_EQ(StackClasses(), (Names{"RateUsDialog"}));
}

TEST_F(TheBackKey, ASwitchOfLowerPriorityThanTheLastAcceptedChangesNothingButTheDirectSwitchAlwaysDoes) {
    auto* listener = manager.GetBackButtonListener();
    manager.DisableBackButtonProcessing(true, 5);
    manager.DisableBackButtonProcessing(false, 3);
    EXPECT_TRUE(listener->DisableProcessing());

    manager.DisableBackButtonProcessing(false);
    EXPECT_FALSE(listener->DisableProcessing());

    // The direct switch left the priority at 5.
    manager.DisableBackButtonProcessing(true, 4);
    EXPECT_FALSE(listener->DisableProcessing());
    manager.DisableBackButtonProcessing(true, 5);
    EXPECT_TRUE(listener->DisableProcessing());
}

// A listener already under the canvas is used instead of making another.
class AnAuthoredListener : public GuiTest {};

TEST_F(AnAuthoredListener, IsUsedWhenItSitsBelowTheCanvas) {
    // The fixture's manager made one; a second manager on the same canvas finds it.
    auto* first = manager.GetBackButtonListener();
    manager.SetEnabled(false);
    Corvane::Common::Modules::Modules::All().Unregister(typeid(Nimbrel::Gui::CGUI));
    auto& other = eng::SceneObject::Create("OtherGui").AddComponent<GuiManager>();
    EXPECT_EQ(other.GetBackButtonListener(), first);
    EXPECT_EQ(canvasObject.GetComponentsInChildren<Nimbrel::Gui::BackButtonListener>().size(), 1u);
}

}  // namespace
