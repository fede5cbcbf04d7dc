// The keyboard on the shipped screens: Enter and Space press the primary button of the
// screen on top (never one under a dialog, never one that is not ready), Escape is back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/display_mode.h"
#include "gui/primary_button_keys.h"
#include "screens/lobby_screen.h"
#include "screens/rate_us_screen.h"
#include "screens/settings_menu.h"
#include "screens/top_panel.h"
#include "screens/win_screen.h"
#include "support/screen_fixture.h"

namespace {

using namespace Nimbrel::HyperCasualTemplate::Gui;
using Nimbrel::Gui::DisplayMode;
using Strings = std::vector<std::string>;

// Puts the persistent top panel up before each test, so the key handling is always tried with a
// panel present that is not the screen meant to get the key.
class KeyboardTest : public screenstest::ScreenTest {
protected:
    KeyboardTest() {
        Prefill({"TopPanel", "LobbyScreen", "WinScreen", "RateUsScreen"});
        manager.Show<TopPanel>(DisplayMode::Persistent);
    }
    // Takes the recorded calls out of the log while searching it, so each question covers only
    // what happened since the last one and cannot be asked twice.
    bool Heard(const std::string& what) {
        const Strings heard = contracts.Take();
        return std::find(heard.begin(), heard.end(), what) != heard.end();
    }
};

TEST_F(KeyboardTest, EnterAndSpacePressTheLobbysPlayButtonAsATapWould) {
    for (const auto key : {eng::Key::Return, eng::Key::Space}) {
        manager.Show<LobbyScreen>(DisplayMode::Screen);
        Frames(2);
        // Throws away what showing the lobby recorded, leaving only the effects of the key.
        contracts.Take();
        Key(key);
        EXPECT_EQ(contracts.Take(), (Strings{"StartGameplay", "vibration 0", "sound ButtonClick", "sound ButtonClick",
                                             "vibration 5"}))
            << eng::KeyName(key);
        // The lobby accepts one start per show, so it is closed and given time to go before the
        // second key is tried on a new show.
        manager.CloseAll();
        Frames(30);
    }
}

TEST_F(KeyboardTest, TheKeyGoesToTheDialogOnTopNotToTheScreenUnderIt) {
    manager.Show<LobbyScreen>(DisplayMode::Screen);
    auto& dialog = manager.Show<RateUsScreen>(DisplayMode::DialogHideScreen);
    Frames(30);
    EXPECT_EQ(Nimbrel::Gui::PrimaryButtonKeys::KeyboardScreen(manager), &dialog);
    contracts.Take();
    Key(eng::Key::Return);
    // The lobby's start must be missing even though the lobby is still open under the dialog.
    EXPECT_FALSE(Heard("StartGameplay"));
    Frames(30);
    EXPECT_EQ(manager.TryGet<RateUsScreen>(), nullptr) << "its primary button (rate) closed it";
}

TEST_F(KeyboardTest, AContinueButtonNotYetShownIgnoresTheKey) {
    auto& win = manager.Show<WinScreen>(DisplayMode::Screen);
    // Two frames in, the continue button is still fading in, so the key must be ignored. After 150
    // more its alpha is 1 and the same key loads the next level.
    Frames(2);
    Key(eng::Key::Return);
    EXPECT_FALSE(Heard("LoadNextLevel"));
    Frames(150);
    ASSERT_FLOAT_EQ(win.continueBtnCanvasGroup()->Alpha(), 1.0f);
    Key(eng::Key::Return);
    EXPECT_TRUE(Heard("LoadNextLevel"));
}

TEST_F(KeyboardTest, EscapeClosesTheTopDialogThenTheSettingsMenuAndThenGoesOn) {
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    Frames(2);
    auto* settings = lobby.GameObject().GetComponentInChildren<SettingsMenu>();
    ASSERT_NE(settings, nullptr);
    // Opens the menu under the dialog, which gives Escape two things to close and makes the order
    // visible.
    settings->settingsMenu()->SetActive(true);
    manager.Show<RateUsScreen>(DisplayMode::DialogHideScreen);
    Frames(30);

    Key(eng::Key::Escape);
    Frames(30);
    EXPECT_EQ(manager.TryGet<RateUsScreen>(), nullptr);
    EXPECT_TRUE(settings->settingsMenu()->ActiveSelf()) << "one step back per press";
    Key(eng::Key::Escape);
    EXPECT_FALSE(settings->settingsMenu()->ActiveSelf());
    // False tells the caller that the lobby had nothing left to close and did not use the key.
    EXPECT_FALSE(lobby.OnAndroidBackButton()) << "with the menu closed the key goes on";
}

}  // namespace
