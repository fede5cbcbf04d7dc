// The settings menu inside the lobby (its switches bound both ways to the player's flags)
// and the rate-us dialog it asks for.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/url_opener.h"
#include "engine/ui/canvas.h"
#include "gui/display_mode.h"
#include "screens/lobby_screen.h"
#include "screens/rate_us_screen.h"
#include "screens/settings_menu.h"
#include "screens/top_panel.h"
#include "support/screen_fixture.h"

namespace {

using namespace Nimbrel::HyperCasualTemplate::Gui;
using Nimbrel::Gui::DisplayMode;
using Strings = std::vector<std::string>;

// The tests tap the lobby's settings menu and the rate-us dialog, then compare player flags,
// switch states and the recorded contract calls. Flags and switches drive each other, so the tests
// change either side and look at the other. Showing the menu already records calls, which is why
// most tests empty the log with Take before the tap they are about. The last test leaves the log
// alone and compares the canvas order of a dialog and the top panel. The pair below is the
// feedback expected for one press of a menu button or one change of a switch.
const Strings kFeedback = {"vibration 0", "sound ButtonClick"};

class SettingsTest : public screenstest::ScreenTest {
protected:
    SettingsTest() {
        // Set before the lobby is shown, so the vibration switch starts on and the first tap on it
        // turns the flag off.
        contracts.vibro->VibrationsEnabled.SetValue(true);
        Prefill({"LobbyScreen", "RateUsScreen"});
    }
    // Shows the lobby and runs two frames so the menu has set itself up. It also fills in the
    // lobby pointer, which stays null until then.
    SettingsMenu& ShowSettings() {
        lobby = &manager.Show<LobbyScreen>(DisplayMode::Screen);
        Frames(2);
        auto* menu = lobby->GameObject().GetComponentInChildren<SettingsMenu>();
        // An EXPECT, because a GoogleTest ASSERT returns without a value and would not compile in
        // a function that returns a reference.
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    LobbyScreen* lobby = nullptr;
};

TEST_F(SettingsTest, InitAsksForOneVibrationAndOneClickPerSwitchAndChangesNoFlag) {
    // With sound off and vibration on, the two switches must start in different states, so neither
    // can pass by merely showing a default.
    contracts.data->SoundEnabled.SetValue(false);
    SettingsMenu& menu = ShowSettings();
    // One pair per switch, recorded while the menu sets itself up and before any tap.
    EXPECT_EQ(contracts.Take(), (Strings{"vibration 0", "sound ButtonClick", "vibration 0", "sound ButtonClick"}));
    EXPECT_FALSE(contracts.data->SoundEnabled.Value());
    EXPECT_TRUE(contracts.vibro->VibrationsEnabled.Value());
    EXPECT_FALSE(menu.soundToggle()->IsOn()) << "the switch follows the stored flag";
    EXPECT_TRUE(menu.vibroToggle()->IsOn());
}

TEST_F(SettingsTest, TheSettingsButtonOpensAndClosesTheMenuWithFeedbackEachTime) {
    SettingsMenu& menu = ShowSettings();
    contracts.Take();
    // The two taps below only make sense from a closed menu: the first must open it and the second
    // close it.
    ASSERT_FALSE(menu.settingsMenu()->ActiveSelf());
    Tap(menu.settingsButton()->GameObject());
    EXPECT_TRUE(menu.settingsMenu()->ActiveSelf());
    EXPECT_EQ(contracts.Take(), kFeedback);
    Tap(menu.settingsButton()->GameObject());
    EXPECT_FALSE(menu.settingsMenu()->ActiveSelf());
    EXPECT_EQ(contracts.Take(), kFeedback);
}

TEST_F(SettingsTest, TheSwitchesWriteTheFlagsAndFollowThemWhenChangedElsewhere) {
    SettingsMenu& menu = ShowSettings();
    Tap(menu.settingsButton()->GameObject());
    contracts.Take();
    Tap(menu.soundToggle()->GameObject());
    EXPECT_FALSE(contracts.data->SoundEnabled.Value());
    EXPECT_EQ(contracts.Take(), kFeedback) << "asked for; the sound manager drops the click while sound is off";
    Tap(menu.vibroToggle()->GameObject());
    EXPECT_FALSE(contracts.vibro->VibrationsEnabled.Value());
    EXPECT_EQ(contracts.Take(), kFeedback);

    contracts.data->SoundEnabled.SetValue(true);  // the developer panel, say
    // No frame runs between the two lines, so the flag must move the switch within SetValue. The
    // single feedback pair that follows shows that the change does not bounce back and forth.
    EXPECT_TRUE(menu.soundToggle()->IsOn());
    EXPECT_EQ(contracts.Take(), kFeedback) << "the switch's own handler runs for a change from elsewhere";
}

TEST_F(SettingsTest, RateUsAsksTheRateUsManager) {
    SettingsMenu& menu = ShowSettings();
    Tap(menu.settingsButton()->GameObject());
    contracts.Take();
    Tap(menu.rateUsButton()->GameObject());
    // The request is recorded before the button's feedback, and the comparison is order-sensitive.
    EXPECT_EQ(contracts.Take(), (Strings{"RateUs", "vibration 0", "sound ButtonClick"}));
}

TEST_F(SettingsTest, AHiddenLobbyComesBackWhenTheRateUsDialogIsDismissed) {
    ShowSettings();
    // What the rate-us manager does on RateUs.
    auto& dialog = manager.Show<RateUsScreen>(DisplayMode::DialogHideScreen);
    // Half a second at 60 frames per second, time for the dialog to open and the lobby to go into
    // hiding.
    Frames(30);
    EXPECT_TRUE(lobby->IsHidden()) << "hidden under the dialog";
    contracts.Take();
    Tap(dialog.backButton()->GameObject());
    EXPECT_EQ(contracts.Take(), Strings{"sound ButtonClick"});
    Frames(30);
    // Once closed, the dialog can no longer be found through the manager, and the lobby's hidden
    // flag must be cleared as well.
    EXPECT_EQ(manager.TryGet<RateUsScreen>(), nullptr);
    EXPECT_FALSE(lobby->IsHidden());
}

TEST_F(SettingsTest, TheRateButtonOpensTheConfiguredStorePageAndClosesTheDialog) {
    auto store = std::make_shared<Nimbrel::HyperCasualTemplate::Configs::StoreConfig>();
    store->storePage = "https://play.example.com/store/apps/details?id=duelwise";
    store->storeHosts = {"play.example.com"};
    // The store settings are in place before the dialog is shown, and the opener takes its host
    // list from the same object.
    contracts.config->StoreConfig.SetValue(store);
    // RecordOnly keeps the address in Opened instead of launching a browser. The opener has to
    // outlive the tap, as the list is read from it afterwards.
    eng::UrlOpener opener(store->storeHosts, eng::UrlOpenMode::RecordOnly);
    ShowSettings();
    auto& dialog = manager.Show<RateUsScreen>(DisplayMode::DialogHideScreen);
    Frames(30);
    contracts.Take();
    Tap(dialog.rateUsButton()->GameObject());
    EXPECT_EQ(contracts.Take(), Strings{"sound ButtonClick"});
    // Comparing the whole queue also proves that the page was opened exactly once.
    EXPECT_EQ(opener.Opened(), std::deque<std::string>{store->storePage});
    Frames(30);
    EXPECT_EQ(manager.TryGet<RateUsScreen>(), nullptr);
}

}  // namespace

namespace {

// Where a dialog and the persistent top panel overlap (the collection's title, the rate-us
// card), the dialog is drawn and tapped first.
class DialogOverTopPanelTest : public screenstest::ScreenTest {
protected:
    DialogOverTopPanelTest() { Prefill({"TopPanel", "LobbyScreen", "RateUsScreen"}); }
};

TEST_F(DialogOverTopPanelTest, ADialogSortsAboveThePersistentTopPanel) {
    auto& top = manager.Show<TopPanel>(DisplayMode::Persistent);
    manager.Show<LobbyScreen>(DisplayMode::Screen);
    auto& dialog = manager.Show<RateUsScreen>(DisplayMode::DialogHideScreen);
    Frames(2);
    // The top panel's canvas is looked for through its parents, while the dialog's must sit on the
    // dialog object itself.
    const auto* topCanvas = top.GameObject().GetComponentInParent<eng::ui::Canvas>();
    const auto* dialogCanvas = dialog.GameObject().GetComponent<eng::ui::Canvas>();
    ASSERT_NE(topCanvas, nullptr);
    ASSERT_NE(dialogCanvas, nullptr) << "a dialog gets a canvas of its own";
    // Strictly greater, because equal orders would not show that the dialog comes first.
    EXPECT_GT(dialogCanvas->EffectiveSortingOrder(), topCanvas->EffectiveSortingOrder());
}

}  // namespace
