// The win and fail screens: the result sound once per show, the continue button inert and
// invisible for the configured delay, fading in on real time, then taking one press.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "gui/display_mode.h"
#include "screens/fail_screen.h"
#include "screens/win_screen.h"
#include "support/screen_fixture.h"

namespace {

using namespace Nimbrel::HyperCasualTemplate::Gui;
using Nimbrel::Gui::DisplayMode;
using Strings = std::vector<std::string>;

// The tests show the win or fail screen, run counted frames of 1/60 s and compare the button's
// alpha and the recorded contract calls with what is expected. Take hands over the calls recorded
// since the previous Take, so each check covers one stretch of the test. Delays are therefore
// counted in frames, including the one Show runs.
class ResultScreens : public screenstest::ScreenTest {
protected:
    ResultScreens() {
        // The delay is changed on a copy, which is then set as the new config value before the
        // screens are made. At 1.5 s it lasts 90 frames.
        auto core = std::make_shared<guitest::RecordedContracts::CoreConfig>(contracts.config->Core());
        core->continueButtonDelayTime = 1.5f;
        contracts.config->CoreConfig.SetValue(core);
        Prefill({"WinScreen", "FailScreen"});
    }
    template <class Screen>
    Screen& Show() {
        auto& screen = manager.Show<Screen>(DisplayMode::Screen);
        Frames(1);
        return screen;
    }
    float Alpha(ContinueScreen& screen) { return screen.continueBtnCanvasGroup()->Alpha(); }
    void TapContinue(ContinueScreen& screen) { Tap(screen.continueBtn()->GameObject()); }
};

TEST_F(ResultScreens, TheContinueButtonWaitsTheDelayThenFadesInAndIgnoresPressesUntilThen) {
    WinScreen& win = Show<WinScreen>();
    EXPECT_EQ(contracts.Take(), Strings{"sound LevelComplete"}) << "the result sound at once, once";
    struct Moment {
        int frames;  // to run before looking
        float alphaAtLeast, alphaAtMost;
    };
    // With Show's frame and one per tap, the looks fall at about frames 61, 88 and 99: two before
    // the 90th and one some 9 frames into the fade.
    const std::vector<Moment> moments = {
        {60, 0, 0},       // 1 s into the 1.5 s delay
        {26, 0, 0},       // just before its end (the taps run a frame each)
        {10, 0.05f, 0.9f},  // fading in
    };
    for (const auto& m : moments) {
        Frames(m.frames);
        EXPECT_GE(Alpha(win), m.alphaAtLeast);
        EXPECT_LE(Alpha(win), m.alphaAtMost);
        TapContinue(win);
        EXPECT_EQ(contracts.Take(), Strings{}) << "ignored at alpha " << Alpha(win);
    }
    Frames(20);
    EXPECT_FLOAT_EQ(Alpha(win), 1.0f);
    TapContinue(win);
    // The second press below records only the last two entries, so the rest come from the handler
    // that runs once per show.
    EXPECT_EQ(contracts.Take(), (Strings{"LoadNextLevel", "vibration 0", "sound ButtonClick", "sound ButtonClick",
                                         "vibration 5"}));
    TapContinue(win);
    EXPECT_EQ(contracts.Take(), (Strings{"sound ButtonClick", "vibration 5"})) << "a second press does nothing more";
}

TEST_F(ResultScreens, TheFadeRunsOnRealTimeWhileTheGameIsPaused) {
    // Stopped before the show, so the whole delay and fade must pass without scaled time.
    driver.GetEngine().GetTime().timeScale = 0;
    WinScreen& win = Show<WinScreen>();
    Frames(120);
    EXPECT_FLOAT_EQ(Alpha(win), 1.0f);
    driver.GetEngine().GetTime().timeScale = 1;
}

TEST_F(ResultScreens, TheRewardIsTheLevelsEntryAndPastTheLastTheLastOne) {
    struct Case {
        int lvlNum;
        const char* shown;
    };
    // LvlNum counts from zero: 3 picks the fourth reward, 40. Level 7 lies past the end and still
    // shows 50, the entry of level 4.
    const Case cases[] = {{0, "10"}, {3, "40"}, {4, "50"}, {7, "50"}};
    for (const auto& c : cases) {
        contracts.game->LvlNum.SetValue(c.lvlNum);
        WinScreen& win = Show<WinScreen>();
        EXPECT_EQ(win.rewardText()->Text(), c.shown) << "LvlNum " << c.lvlNum;
        manager.Close(win, false);
        Frames(1);
    }
}

TEST_F(ResultScreens, TheFailScreenRestartsTheSameLevel) {
    FailScreen& fail = Show<FailScreen>();
    EXPECT_EQ(contracts.Take(), Strings{"sound LevelFailed"});
    Frames(120);
    TapContinue(fail);
    EXPECT_EQ(contracts.Take(), (Strings{"RestartLevel false", "vibration 0", "sound ButtonClick", "sound ButtonClick",
                                         "vibration 5"}));
}

TEST_F(ResultScreens, AScreenClosedBeforeItsFadeEndsTakesOnePressOnItsNextShow) {
    WinScreen& win = Show<WinScreen>();
    // With Show's frame this is 96 frames, or 1.6 s: past the 1.5 s delay but before full alpha.
    Frames(95);  // into the fade
    manager.Close(win, false);
    Frames(60);
    WinScreen& again = Show<WinScreen>();
    // The same instance must come back, since only then could a handler left by the first show
    // fire as well and make the count 2.
    ASSERT_EQ(&again, &win);
    Frames(120);
    contracts.Take();
    TapContinue(again);
    const Strings heard = contracts.Take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "LoadNextLevel"), 1) << "the closed show bound nothing";
}

}  // namespace
