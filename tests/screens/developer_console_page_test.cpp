/*
 * Draws the game's page of the developer console against a scripted ui that records the texts and
 * buttons and can press one button by its label. Draw takes nothing but the ui, so what it shows
 * depends on what exists at that moment: the registered data and game contracts, a running
 * analytics service, and an App whose systems are awake. Each test therefore sets up that
 * surrounding state first, draws, and then reads the recorded lists or the contracts.
 */
#include "screens/developer_console_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "engine/analytics/analytics.h"
#include "engine/engine.h"
#include "engine/rx/composite_disposable.h"
#include "engine/scene_object.h"
#include "screens/support/console_doubles.h"

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::CGame;
using Nimbrel::HyperCasualTemplate::Gui::DeveloperConsolePage;
using Nimbrel::HyperCasualTemplate::Managers::CData;
using screenstest::ScriptedUi;

namespace {

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// CData and CGame registered in the app's container for one test.
struct GameContracts {
    std::shared_ptr<CData> data = std::make_shared<CData>();
    std::shared_ptr<CGame> game = std::make_shared<CGame>();
    // Holds the two registrations and the subscription, so they end together with this object. A
    // test that expects no contracts relies on the earlier ones having let go of theirs.
    eng::rx::DisposableBag registrations;
    int restarts = 0;
    GameContracts() {
        registrations.Add(App::Common().Register(data));
        registrations.Add(App::Common().Register(game));
        registrations.Add(game->RestartLevel.Subscribe([this](const bool&) { ++restarts; }));
    }
};

}  // namespace

TEST(DeveloperConsolePage, IsAddedToTheConsoleForItsLifetime) {
    screenstest::RecordingConsole console;
    {
        DeveloperConsolePage page(console);
        ASSERT_EQ(console.pages.size(), 1u);
        EXPECT_EQ(console.pages[0].first, DeveloperConsolePage::kTitle);
    }
    // The page took itself off the console when it left the inner scope, with no call to remove
    // it.
    EXPECT_TRUE(console.pages.empty());
}

TEST(DeveloperConsolePage, BeforeTheGameRegistersItSaysSoAndOffersNoLevelButtons) {
    ScriptedUi ui;
    // No GameContracts object exists in this test, which is what brings up the message in place of
    // the level buttons.
    DeveloperConsolePage::Draw(ui);
    EXPECT_TRUE(Has(ui.texts, "The game's data and flow are not registered yet"));
    EXPECT_FALSE(Has(ui.buttons, "Next level"));
    EXPECT_TRUE(Has(ui.buttons, "Clear saved data")) << "the developer options need no contract";
}

TEST(DeveloperConsolePage, ItsButtonsJumpLevelsAndAddMoney) {
    struct Case {
        const char* press;
        int level, money, restarts;
    };
    // Each row starts from level 5 and money 100. A jump changes the level by one and restarts
    // once, while the money button gives 100 + 500 = 600 and must not restart.
    const Case cases[] = {
        {"Next level", 6, 100, 1},
        {"Previous level", 4, 100, 1},
        {"Add 500 money", 5, 600, 0},
    };
    for (const auto& c : cases) {
        // Made anew for every row, so the restart count starts at 0 and no press carries over into
        // the next case.
        GameContracts contracts;
        contracts.data->CurrentLevelNumber = 5;
        contracts.data->Money = 100;
        ScriptedUi ui(c.press);
        DeveloperConsolePage::Draw(ui);
        EXPECT_EQ(contracts.data->CurrentLevelNumber.Value(), c.level) << c.press;
        EXPECT_EQ(contracts.data->Money.Value(), c.money) << c.press;
        EXPECT_EQ(contracts.restarts, c.restarts) << c.press;
    }
}

TEST(DeveloperConsolePage, ShowsTheStoredLevelAndMoney) {
    GameContracts contracts;
    contracts.data->CurrentLevelNumber = 12;
    contracts.data->Money = 340;
    ScriptedUi ui;
    DeveloperConsolePage::Draw(ui);
    EXPECT_TRUE(Has(ui.texts, "Level number 12, money 340"));
}

TEST(DeveloperConsolePage, ListsTheNewestAnalyticsEventsFirstAndClearsThem) {
    {
        // Drawn before any Analytics object exists. The inner scope keeps these texts apart from
        // those of the later draw.
        ScriptedUi ui;
        DeveloperConsolePage::Draw(ui);
        EXPECT_TRUE(Has(ui.texts, "No analytics service runs"));
    }
    double now = 0;
    // The clock reads the local variable by reference, so setting it before Record decides the
    // time an event carries: with 25 it is listed as "at 25.0 s".
    eng::Analytics analytics({256, [&] { return now; }});
    analytics.Initialize();
    // Records five events more than the page shows. With twenty shown that makes 25, so levels 25
    // down to 6 are listed and 5 to 1 are left out, although all 25 are still kept.
    for (int level = 1; level <= static_cast<int>(DeveloperConsolePage::kAnalyticsShown) + 5; ++level) {
        now = level;
        analytics.Record("level_start", level);
    }
    ScriptedUi ui;
    DeveloperConsolePage::Draw(ui);
    const auto first = std::find(ui.texts.begin(), ui.texts.end(), "level_start 25 at 25.0 s");
    // Has to stop the test here, because the next line reads through the iterator.
    ASSERT_NE(first, ui.texts.end());
    EXPECT_EQ(*(first + 1), "level_start 24 at 24.0 s") << "newest first";
    EXPECT_TRUE(Has(ui.texts, "level_start 6 at 6.0 s"));
    EXPECT_FALSE(Has(ui.texts, "level_start 5 at 5.0 s")) << "only the newest twenty";
    EXPECT_TRUE(Has(ui.texts, "Recording, 25 events kept"));

    // The press happens during a draw, and the log itself is checked afterwards, because the texts
    // of that draw could still show the old events.
    ScriptedUi clearing("Clear the analytics log");
    DeveloperConsolePage::Draw(clearing);
    EXPECT_TRUE(analytics.Events().empty());
}

TEST(DeveloperConsolePage, WhileALevelIsPlayedItsFirstButtonsPutTheQuestionAwayAndEndItWonOrLost) {
    eng::Engine engine;
    eng::SceneObject& root = eng::SceneObject::Create("App");
    eng::SceneObject& systems = eng::SceneObject::Create("Systems", &root);
    // The systems object is switched off before App receives it. That is the lobby state, and
    // switching it on later is all that turns the page to a played level.
    systems.SetActive(false);
    root.AddComponent<App>(&systems);
    GameContracts contracts;
    std::vector<std::string> calls;
    contracts.registrations.Add(
        contracts.game->OnLevelCompleted.Subscribe([&](const bool& won) { calls.push_back(won ? "won" : "lost"); }));
    contracts.registrations.Add(
        contracts.game->HideQuiz.Subscribe([&](const eng::rx::Unit&) { calls.push_back("hide quiz"); }));

    // The script would press the win button if it were offered, so the empty call list also shows
    // that no press got through.
    ScriptedUi lobby(DeveloperConsolePage::kWinLevel);
    DeveloperConsolePage::Draw(lobby);
    EXPECT_FALSE(Has(lobby.buttons, DeveloperConsolePage::kWinLevel)) << "no level is played in the lobby";
    EXPECT_TRUE(calls.empty());

    systems.SetActive(true);  // Play woke the systems
    // A new ui for each press keeps the button list to a single draw, so places 0 and 1 are really
    // the first two buttons.
    for (const char* press : {DeveloperConsolePage::kWinLevel, DeveloperConsolePage::kLoseLevel}) {
        ScriptedUi playing(press);
        DeveloperConsolePage::Draw(playing);
        ASSERT_GE(playing.buttons.size(), 2u);
        EXPECT_EQ(playing.buttons[0], DeveloperConsolePage::kWinLevel) << "first, where a script finds it";
        EXPECT_EQ(playing.buttons[1], DeveloperConsolePage::kLoseLevel);
    }
    // Both presses land in one list, which fixes the order within each of them: the quiz is hidden
    // first, then the level ends.
    EXPECT_EQ(calls, (std::vector<std::string>{"hide quiz", "won", "hide quiz", "lost"}))
        << "a question's panel goes before the win or fail screen comes";
}
