// The lobby's one start per show, the game screen's tap tutorial and the top panel's labels,
// on the shipped templates with scripted taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "contracts/gameplay/game_state.h"
#include "contracts/gameplay/level_info.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "gui/display_mode.h"
#include "screens/collection_screen.h"
#include "screens/game_screen.h"
#include "screens/lobby_screen.h"
#include "screens/top_panel.h"
#include "support/screen_fixture.h"

namespace {

using namespace Nimbrel::HyperCasualTemplate::Gui;
using Nimbrel::Gui::DisplayMode;
using Nimbrel::HyperCasualTemplate::Game_State;
using Nimbrel::HyperCasualTemplate::LevelInfo;
using Strings = std::vector<std::string>;

// Shares the prefilled screens and a helper that leaves the lobby ready for a tap with an empty
// call log.
class LobbyTest : public screenstest::ScreenTest {
protected:
    LobbyTest() { Prefill({"TopPanel", "LobbyScreen", "GameScreen"}); }
    LobbyScreen& ShowLobby() {
        auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
        Frames(2);
        // Showing the lobby may record calls of its own; taking them here lets the tests compare
        // the whole list after a tap.
        contracts.Take();
        return lobby;
    }
};

TEST_F(LobbyTest, PlayStartsTheLevelOncePerShowWithTheFeedbackAfterIt) {
    LobbyScreen& lobby = ShowLobby();
    ASSERT_NE(lobby.playBtn(), nullptr);
    eng::SceneObject& play = lobby.playBtn()->GameObject();
    // The lobby's handler runs inside the button's click; the button's own click feedback follows.
    const Strings press = {"sound ButtonClick", "vibration 5"};
    Tap(play);
    // One tap gives two groups: the start with its vibration and sound from the lobby's handler,
    // then the sound and vibration that every later tap gives as well.
    EXPECT_EQ(contracts.Take(),
              (Strings{"StartGameplay", "vibration 0", "sound ButtonClick", "sound ButtonClick", "vibration 5"}));
    Tap(play);
    EXPECT_EQ(contracts.Take(), press) << "a second tap only clicks";

    // Moving on to the game screen makes the next lobby show a new one. The reused instance has to
    // forget its first tap, or the level could not be started a second time.
    manager.Show<GameScreen>(DisplayMode::Screen);
    Frames(30);
    LobbyScreen& again = ShowLobby();
    EXPECT_EQ(&again, &lobby) << "the pool hands out the same instance";
    Tap(play);
    // Only the first call is compared, as the full order was already checked on the first show.
    EXPECT_EQ(contracts.Take().front(), "StartGameplay") << "a new show takes a new first tap";
}

TEST_F(LobbyTest, TheCollectionButtonShowsTheCollectionAndHidesTheLobbyUntilItCloses) {
    Prefill({"CollectionScreen"});
    LobbyScreen& lobby = ShowLobby();
    Tap(lobby.collectionButton()->GameObject());
    Frames(2);
    auto* collection = manager.TryGet<CollectionScreen>();
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->GetDisplayMode(), DisplayMode::DialogHideScreen);
    // The lobby stays open but hidden, so closing the collection is enough to bring it back
    // without another Show.
    EXPECT_TRUE(lobby.IsHidden());
    manager.Close(*collection, false);
    Frames(2);
    EXPECT_FALSE(lobby.IsHidden());
}

TEST_F(LobbyTest, TheDevButtonIsBoundToNothingAndTheLabelIsTheTemplates) {
    LobbyScreen& lobby = ShowLobby();
    ASSERT_NE(lobby.devButton(), nullptr);
    EXPECT_FALSE(lobby.devButton()->GameObject().ActiveSelf()) << "switched on by the developer tools only";
    ASSERT_NE(lobby.playBtnText(), nullptr);
    EXPECT_EQ(lobby.playBtnText()->Text(), "PLAY") << "translated from STR_PLAY";
}

// Gives the game screen a level whose tutorial flag each test sets before Show, so the flag is
// settled when the screen starts.
class GameScreenTest : public screenstest::ScreenTest {
protected:
    GameScreenTest() : level(eng::SceneObject::Create("Level").AddComponent<LevelInfo>()) {
        Prefill({"GameScreen"});
        // The current level is in place before any screen is shown, so the screen can read the
        // tutorial setting from it.
        contracts.game->CurrentLevel.SetValue(&level);
    }
    GameScreen& Show() {
        auto& screen = manager.Show<GameScreen>(DisplayMode::Screen);
        Frames(1);
        return screen;
    }
    // Reads the finger's opacity from its CanvasGroup. The finger object can be active and still
    // invisible, which is why the tests check alpha and ActiveSelf separately.
    float FingerAlpha(GameScreen& screen) {
        return screen.tutorialFingerGO()->GetComponent<eng::ui::CanvasGroup>()->Alpha();
    }
    LevelInfo& level;
};

TEST_F(GameScreenTest, ALevelWithoutTheTutorialStartsNoFingerAndCountsNoTaps) {
    level.showTutorial = false;
    GameScreen& screen = Show();
    // A tap is sent on purpose: the count must stay at 0 because the tutorial is off, not because
    // nobody tapped.
    contracts.input->OnTap.Execute();
    EXPECT_EQ(screen.TapCount(), 0);
    EXPECT_FALSE(screen.FingerTween().IsActive());
    ASSERT_NE(screen.tutorialFingerGO(), nullptr);
    EXPECT_FLOAT_EQ(FingerAlpha(screen), 0.0f);
}

TEST_F(GameScreenTest, TheFingerPulsesUntilTheConfiguredTapAndThenFadesAndSwitchesOff) {
    level.showTutorial = true;
    GameScreen& screen = Show();
    Frames(20);  // past the 0.25 s fade-in
    EXPECT_FLOAT_EQ(FingerAlpha(screen), 1.0f);
    EXPECT_TRUE(screen.FingerTween().IsActive()) << "the pulse loops without end";
    const float scale = screen.tutorialFingerGO()->GetTransform().LocalScale().x;
    // Only a range is checked, since the exact scale depends on where in the pulse the twentieth
    // frame falls.
    EXPECT_GT(scale, 1.0f);
    EXPECT_LE(scale, 1.2f);

    contracts.input->OnTap.Execute();
    contracts.input->OnTap.Execute();
    // Thirty frames are more than the twenty in which the finger later fades and switches off, so
    // a finger that wrongly ended after two taps would be gone by now.
    Frames(30);
    EXPECT_EQ(screen.TapCount(), 2);
    EXPECT_TRUE(screen.tutorialFingerGO()->ActiveSelf()) << "two taps of three";
    contracts.input->OnTap.Execute();
    // The third tap stops the pulse at once, within the tap itself. The fade and the switch-off
    // need the frames that follow.
    EXPECT_FALSE(screen.FingerTween().IsActive());
    Frames(20);
    EXPECT_FLOAT_EQ(FingerAlpha(screen), 0.0f);
    EXPECT_FALSE(screen.tutorialFingerGO()->ActiveSelf());
}

TEST_F(GameScreenTest, EachAnsweredQuestionCountsAsATapOfTheTutorial) {
    level.showTutorial = true;
    GameScreen& screen = Show();
    Frames(20);
    for (int answered = 1; answered <= 2; ++answered) {
        // StartFight is the state that counts. RoundComplete adds nothing, or the count would
        // already be 2 after the first pass, and it takes the state away from StartFight before
        // the next answer.
        contracts.game->GameState.SetValue(Game_State::StartFight);
        contracts.game->GameState.SetValue(Game_State::RoundComplete);
        EXPECT_EQ(screen.TapCount(), answered);
    }
    Frames(20);
    EXPECT_TRUE(screen.tutorialFingerGO()->ActiveSelf()) << "two answers of three";
    // The third StartFight alone brings the count to three and ends the tutorial, with no
    // RoundComplete after it.
    contracts.game->GameState.SetValue(Game_State::StartFight);
    Frames(20);
    EXPECT_FLOAT_EQ(FingerAlpha(screen), 0.0f);
    EXPECT_FALSE(screen.tutorialFingerGO()->ActiveSelf());
}

TEST_F(GameScreenTest, TheBossFightPutsAShownFingerAwaySoItLeavesTheBossPanelClear) {
    level.showTutorial = true;
    GameScreen& screen = Show();
    Frames(20);
    // The finger must be fully visible first, otherwise an alpha of 0 at the end would prove
    // nothing.
    ASSERT_FLOAT_EQ(FingerAlpha(screen), 1.0f);
    // No tap was made here, so the boss state alone puts the finger away, without the three taps
    // it otherwise takes.
    contracts.game->GameState.SetValue(Game_State::Boss);
    EXPECT_FALSE(screen.FingerTween().IsActive());
    Frames(20);
    EXPECT_FLOAT_EQ(FingerAlpha(screen), 0.0f);
    EXPECT_FALSE(screen.tutorialFingerGO()->ActiveSelf());
}

TEST_F(GameScreenTest, WithoutTheTutorialTheLevelsStatesLeaveTheHiddenFingerAlone) {
    level.showTutorial = false;
    GameScreen& screen = Show();
    // Both states that would act on a running tutorial are sent, one for counting and one for
    // putting the finger away.
    for (const auto state : {Game_State::StartFight, Game_State::Boss}) contracts.game->GameState.SetValue(state);
    Frames(20);
    EXPECT_EQ(screen.TapCount(), 0);
    // Still active, but with alpha 0: the code that fades the finger and switches it off must not
    // have run at all.
    EXPECT_TRUE(screen.tutorialFingerGO()->ActiveSelf());
    EXPECT_FLOAT_EQ(FingerAlpha(screen), 0.0f);
}

// Prefills the top panel only; each test shows it and then changes the data to see the labels
// follow.
class TopPanelTest : public screenstest::ScreenTest {
protected:
    TopPanelTest() { Prefill({"TopPanel"}); }
};

TEST_F(TopPanelTest, TheLevelLabelCountsFromOne) {
    struct Case {
        int levelNumber;
        const char* shown;
    };
    // The stored number starts at 0 and the label adds one, so 0 reads LEVEL 1 and 41 reads LEVEL
    // 42.
    const Case cases[] = {{0, "LEVEL 1"}, {4, "LEVEL 5"}, {41, "LEVEL 42"}};
    TopPanel& panel = manager.Show<TopPanel>(DisplayMode::Persistent);
    Frames(1);
    for (const auto& c : cases) {
        // The label is read right after the value is set, with no frame between, so it has to
        // follow the data directly.
        contracts.data->CurrentLevelNumber.SetValue(c.levelNumber);
        EXPECT_EQ(panel.levelText()->Text(), c.shown);
    }
}

TEST_F(TopPanelTest, NewMoneyIsShownAndThePanelImageIsOffForAMoment) {
    TopPanel& panel = manager.Show<TopPanel>(DisplayMode::Persistent);
    Frames(2);
    EXPECT_EQ(panel.moneyText()->Text(), "0");
    // The image has to be on before the change, so that finding it off afterwards is the work of
    // the new money.
    ASSERT_TRUE(panel.moneyPanel()->Enabled());
    contracts.data->Money.SetValue(150);
    EXPECT_EQ(panel.moneyText()->Text(), "150");
    // Switched off in the same call that set the money; a later frame turns it on again.
    EXPECT_FALSE(panel.moneyPanel()->Enabled());
    Frames(2);  // 0.01 s is less than a frame
    EXPECT_TRUE(panel.moneyPanel()->Enabled());
}

TEST_F(TopPanelTest, HidingThePanelsSwitchesOffTheMoneyAndPlayerPanelsAndShowingBringsThemBack) {
    TopPanel& panel = manager.Show<TopPanel>(DisplayMode::Persistent);
    Frames(1);
    ASSERT_NE(panel.playerPanel(), nullptr);
    // The money part is switched off as a whole object here, unlike the short blink after new
    // money, which only disables its image.
    panel.HidePanels();
    EXPECT_FALSE(panel.moneyPanel()->GameObject().ActiveSelf());
    EXPECT_FALSE(panel.playerPanel()->ActiveSelf());
    EXPECT_TRUE(panel.levelText()->GameObject().ActiveInHierarchy()) << "the level stays";
    panel.ShowPanels();
    EXPECT_TRUE(panel.moneyPanel()->GameObject().ActiveSelf());
    EXPECT_TRUE(panel.playerPanel()->ActiveSelf());
}

TEST_F(TopPanelTest, AClosedPanelStopsFollowingTheData) {
    TopPanel& panel = manager.Show<TopPanel>(DisplayMode::Persistent);
    Frames(1);
    manager.Close(panel, false);
    Frames(1);
    // The closed panel's label can still be read, because the pool keeps the instance. A
    // subscription left behind would write 999 into it, and a reused panel would then follow the
    // data twice.
    contracts.data->Money.SetValue(999);
    EXPECT_NE(panel.moneyText()->Text(), "999");
}

}  // namespace

namespace {

// Every button the player can tap on the shipped screens is heard (the collection button
// sounds through its own special button; the others through their screen's handler).
class ButtonSounds : public screenstest::ScreenTest {
protected:
    ButtonSounds() { Prefill({"LobbyScreen"}); }
};

TEST_F(ButtonSounds, EveryLobbyButtonClicks) {
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    Frames(2);
    // The rate, sound and vibration buttons sit under this menu, so it is opened first to make
    // them reachable for a tap.
    At(lobby.GameObject(), "SettingsMenu/Menu").SetActive(true);
    // The affordable cards, as the upgrade system (gameplay's) shows them when the money covers the price.
    At(lobby.GameObject(), "Upgrades/Attack/Blue").SetActive(true);
    At(lobby.GameObject(), "Upgrades/Health/Blue").SetActive(true);
    Frames(1);
    const char* buttons[] = {"CollectionButton",
                             "SettingsMenu/Menu/RateUsButton",
                             "SettingsMenu/Menu/SoundRow/Toggle",
                             "SettingsMenu/Menu/VibrationRow/Toggle",
                             "SettingsMenu/SettingsButton",
                             "Upgrades/Attack/Blue/Buy",
                             "Upgrades/Health/Blue/Buy",
                             "PlayButton"};
    for (const char* path : buttons) {
        // Emptied before each tap, so the click of one button cannot count for the next one that
        // stays silent.
        contracts.Take();
        Tap(At(lobby.GameObject(), path));
        const Strings heard = contracts.Take();
        // Looks for the sound anywhere in the list, since a button may record other calls around
        // it, such as a start or a vibration.
        EXPECT_NE(std::find(heard.begin(), heard.end(), "sound ButtonClick"), heard.end()) << path;
    }
}

}  // namespace
