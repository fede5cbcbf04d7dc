// The game manager: its start-up order, which template a level number plays, what a next
// level pays, the colour scheme, the first load without a fade, the rate-us check after
// a won level, and the teardown at the level's end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/random.h"
#include "gameplay/analytics_tracker.h"
#include "gameplay/support/flow_scene.h"
#include "utils/broadcaster.h"
#include "utils/broadcaster_event_codes.h"

namespace {

using namespace flowtest;
using Nimbrel::Utils::Broadcaster;
using Nimbrel::Utils::BroadcasterEventCodes;
using Nimbrel::Utils::BroadcasterListener;
using Events = Flow::AnalyticsTracker::EventNames;

// Tests the manager through the commands and values of its contract. FinishLevelLoad runs 75
// frames, 1.25 s at 60 a second, which is beyond the 65 frames after which a load is expected to
// have swapped the level and opened the lobby.
class MGameTest : public FlowScene {
protected:
    // Runs frames until the load the last command started has faded back to the lobby.
    void FinishLevelLoad() { Frames(75); }
};

TEST_F(MGameTest, StartsUpInOrderMakingTheFirstLevelBeforeItRegistersAndRegistersOnceCollectionIsThere) {
    // Taking the collection away before the manager exists holds its registration back, which
    // makes the state in between visible.
    App::Common().Unregister(typeid(CCollection));
    AddGame();

    EXPECT_EQ(quality.inits, 1) << "CQM.QualityManager.InitManager, once";
    EXPECT_EQ(App::Common().Resolve<CGame>(), nullptr) << "CGame waits for CCollection";
    // Reaches the manager's contract directly, because the registry has nothing to resolve yet.
    auto own = OwnContract();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(CurrentLevelName(), "levels/LevelA") << "the first level is made before the registration";
    EXPECT_EQ(own->GameState.Value(), Game_State::Empty);
    EXPECT_FALSE(analytics.IsInitialized());

    // No frame is run after this, so the registration and the steps behind it must complete within
    // the call.
    App::Common().Register(collection);
    EXPECT_EQ(Game(), own);
    EXPECT_TRUE(Flow::AnalyticsTracker::Track::LogToConsole);
    EXPECT_TRUE(analytics.IsInitialized()) << "the last step";
}

TEST_F(MGameTest, AQualityManagerThatCannotStartFailsTheStartUpInsteadOfLeavingItWaiting) {
    quality.failInit = true;
    std::vector<std::string> failures;
    // The listener picks the message out of the second argument and stores it in a local vector by
    // reference, so it must not stay registered beyond this test.
    BroadcasterListener hear([&failures](Nimbrel::Utils::EventParams args) { failures.push_back(args.ElementAt<std::string>(1)); },
                             "test", "hear");
    Broadcaster::Instance().AddListener(BroadcasterEventCodes::ManagerFailed, hear);
    AddGame();
    // Removed before the assertions, since a failed ASSERT leaves the test at once and would keep
    // the listener in the shared broadcaster.
    Broadcaster::Instance().RemoveListener(BroadcasterEventCodes::ManagerFailed, hear);

    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("no quality table"), std::string::npos) << failures[0];
    EXPECT_EQ(Game(), nullptr);
}

TEST_F(MGameTest, TheLevelNumberChoosesTheTemplateAndPastTheListATemplateOfTheTail) {
    struct Case {
        std::int32_t levelNumber;
        std::set<std::int32_t> templates;
    };
    // Numbers 0 and 2 play their own template. 3 and 5 lie past the list and draw from templates 1
    // and 2, and a negative number falls back to 0.
    for (const Case& c : std::vector<Case>{{0, {0}}, {2, {2}}, {3, {1, 2}}, {5, {1, 2}}, {-3, {0}}}) {
        data->CurrentLevelNumber = c.levelNumber;
        // The manager is added only in the first case and after the level number is set, because
        // its start-up already makes a level.
        if (game == nullptr) AddGame();
        std::set<std::int32_t> seen;
        // Forty loads make a missed template very unlikely: if both are equally likely, seeing
        // just one of them has a chance of 2 * 0.5^40. The set also catches a template that should
        // not be drawn.
        for (int load = 0; load < 40; ++load) {
            Game()->RestartLevel.Execute(true);
            seen.insert(Game()->LvlNum.Value());
            EXPECT_EQ(CurrentLevelName(), "levels/" + config->Core().levels[static_cast<std::size_t>(Game()->LvlNum.Value())]);
        }
        EXPECT_EQ(seen, c.templates) << "level number " << c.levelNumber << ", drawn anew on every load";
    }
}

TEST_F(MGameTest, ARetryKeepsTheTemplateDrawnFromTheTail) {
    data->CurrentLevelNumber = 5;
    AddGame();
    for (int load = 0; load < 20; ++load) {
        Game()->RestartLevel.Execute(true);
        const auto drawn = Game()->LvlNum.Value();
        // The argument false asks for a retry, which keeps the drawn template; true above draws
        // anew. Two retries in a row show that the first does not use the draw up.
        Game()->RestartLevel.Execute(false);
        Game()->RestartLevel.Execute(false);
        EXPECT_EQ(Game()->LvlNum.Value(), drawn);
        EXPECT_EQ(CurrentLevelName(), "levels/" + config->Core().levels[static_cast<std::size_t>(drawn)]);
    }
}

TEST_F(MGameTest, TheColourSchemeFollowsTheLevelNumberEvenForADrawnTemplate) {
    struct Case {
        std::int32_t levelNumber;
        std::int32_t schemeId;
    };
    AddGame();
    // Even numbers get scheme 100 and odd ones 101. For 5 and 6 the template is drawn, so a scheme
    // chosen by template could differ from load to load; the level number gives a fixed one.
    for (const Case& c : std::vector<Case>{{0, 100}, {1, 101}, {2, 100}, {5, 101}, {6, 100}}) {
        data->CurrentLevelNumber = c.levelNumber;
        Game()->RestartLevel.Execute(true);
        EXPECT_EQ(Game()->CurrentColorScheme.Value().id, c.schemeId) << "level number " << c.levelNumber;
    }
}

TEST_F(MGameTest, TheNextLevelPaysTheRewardOfItsTemplateAndTheLastRewardPastTheList) {
    struct Case {
        std::int32_t levelNumber;
        std::int32_t reward;
    };
    // Works on a copy, so the original configuration object stays as it was. Nine entries keep
    // level number 7 inside the list, which makes template and level number equal while the
    // rewards have already run out.
    auto core = std::make_shared<Flow::Configs::CoreConfig>(*Core());
    core->levels = std::vector<std::string>(9, "LevelA");
    core->cyclingLevel = 0;
    config->CoreConfig = core;
    AddGame();
    FinishLoading();
    for (const Case& c : std::vector<Case>{{0, 10}, {1, 20}, {2, 30}, {7, 30}}) {
        data->CurrentLevelNumber = c.levelNumber;
        // Set afresh for each case, so the sum afterwards shows this reward alone: level 1 gives
        // 1000 + 20 = 1020.
        data->Money = 1000;
        Game()->RestartLevel.Execute(true);
        FinishLevelLoad();
        // Checked before paying, because the reward goes by the template in play and not by the
        // stored level number.
        ASSERT_EQ(manager->lvlNum.Value(), c.levelNumber);
        Game()->LoadNextLevel.Execute();
        // Money and level number have changed as soon as the command returns, before the load it
        // started has run a frame.
        EXPECT_EQ(data->Money.Value(), 1000 + c.reward) << "level number " << c.levelNumber;
        EXPECT_EQ(data->CurrentLevelNumber.Value(), c.levelNumber + 1);
        // Lets the load begun by LoadNextLevel finish before the next case issues its own command.
        FinishLevelLoad();
    }
    // One event for each of the four cases; the restarts in between add none.
    EXPECT_EQ(analytics.Count(Events::PlayerLevel), 4u);
}

TEST_F(MGameTest, TheFirstLoadNeitherFadesNorShowsTheLobbyWhichComesWithTheEndOfTheLoadingQueue) {
    AddGame();
    // Frames alone must not open the lobby. It waits for the broadcast below, however long the
    // level has been there.
    Frames(3);
    EXPECT_EQ(TopScreen(), "");
    EXPECT_EQ(gui.fadeGroup->Alpha(), 0.0f);
    EXPECT_FALSE(manager->LoadingQueueFinished());

    gui.fadeGroup->SetAlpha(1);  // where the loading screen's fade-in left it
    Broadcaster::Instance().Invoke(BroadcasterEventCodes::LoadingQueueFinished);
    EXPECT_TRUE(manager->LoadingQueueFinished());
    EXPECT_TRUE(IsOpen<Screens::LobbyScreen>());
    EXPECT_TRUE(IsOpen<Screens::TopPanel>());
    // 70 frames are about 1.17 s, just past the second that the fade-out takes.
    Frames(70);
    EXPECT_EQ(gui.fadeGroup->Alpha(), 0.0f) << "faded out over a second";
}

TEST_F(MGameTest, ALoadAfterTheQueueFadesInWaitsASecondThenReplacesTheLevelAndReturnsToTheLobby) {
    AddGame();
    FinishLoading();
    Frames(70);
    // Kept only to compare addresses. Once the level has been replaced, the pointer is not
    // followed any more.
    auto* first = Game()->CurrentLevel.Value();
    Game()->StartGameplay.Execute();
    ASSERT_TRUE(IsOpen<Screens::GameScreen>());

    Game()->RestartLevel.Execute(false);
    EXPECT_FALSE(IsOpen<Screens::GameScreen>()) << "every screen but the top panel and the cheats closes";
    EXPECT_TRUE(IsOpen<Screens::TopPanel>());
    EXPECT_EQ(Game()->CurrentLevel.Value(), first) << "the old level stays through the wait";
    // Half a second, in the middle of the fade: the screen is darkening and the old level is still
    // the current one.
    Frames(30);
    EXPECT_GT(gui.fadeGroup->Alpha(), 0.0f) << "fading in";
    EXPECT_EQ(Game()->CurrentLevel.Value(), first);
    // 65 frames in all, about 1.08 s, so the wait of one second is over and the swap has taken
    // place.
    Frames(35);
    EXPECT_NE(Game()->CurrentLevel.Value(), first);
    EXPECT_TRUE(IsOpen<Screens::LobbyScreen>());
    EXPECT_EQ(Game()->GameState.Value(), Game_State::Empty);
}

TEST_F(MGameTest, TheRateUsCheckRunsOnceOnTheFirstLobbyAfterAWonLevelAndNotAfterARetry) {
    AddGame();
    FinishLoading();
    FinishLevelLoad();
    Game()->RestartLevel.Execute(false);
    FinishLevelLoad();
    EXPECT_EQ(*rateUsChecks, 0) << "a retry";

    Game()->LoadNextLevel.Execute();
    // The won level only raises the flag. The check itself runs when the lobby opens, and lowers
    // the flag again.
    EXPECT_TRUE(manager->NeedCheckRateUs());
    EXPECT_EQ(*rateUsChecks, 0) << "not before the lobby shows";
    FinishLevelLoad();
    EXPECT_EQ(*rateUsChecks, 1);
    EXPECT_FALSE(manager->NeedCheckRateUs());

    // A further visit to the lobby must not repeat the check, so the count stays at one.
    Game()->RestartLevel.Execute(false);
    FinishLevelLoad();
    EXPECT_EQ(*rateUsChecks, 1);
}

TEST_F(MGameTest, PlayActivatesTheSystemsShowsTheGameScreenAndHidesTheTopPanelsMoney) {
    AddGame();
    FinishLoading();
    FinishLevelLoad();
    ASSERT_NE(moneyPanel, nullptr);
    // Asserted before play starts, so that the hidden panel further down is a change and not its
    // initial state.
    ASSERT_TRUE(moneyPanel->GameObject().ActiveSelf());

    Game()->StartGameplay.Execute();

    EXPECT_TRUE(systems->ActiveSelf());
    EXPECT_TRUE(IsOpen<Screens::GameScreen>());
    EXPECT_FALSE(moneyPanel->GameObject().ActiveSelf());
    ASSERT_EQ(analytics.Count(Events::LevelStart), 1u);
    EXPECT_EQ(analytics.Events().back().value, 0);
}

TEST_F(MGameTest, TheLevelsEndDespawnsEveryFighterUnderItsPoolStopsTheSystemsAndShowsTheResult) {
    struct Case {
        bool won;
        const char* screen;
        const char* event;
    };
    AddGame();
    FinishLoading();
    for (const Case& c : std::vector<Case>{{true, "WinScreen", Events::LevelWin}, {false, "FailScreen", Events::LevelFail}}) {
        FinishLevelLoad();
        Game()->StartGameplay.Execute();
        // Spawned under the App beside the level, with one template used twice, so the teardown
        // has to find each instance and not just one for each template.
        std::vector<eng::SceneObject*> fighters{&pool->Spawn("fighters/TestPlayer", {}, {}, app),
                                                &pool->Spawn("fighters/TestEnemy", {}, {}, app),
                                                &pool->Spawn("fighters/TestEnemy", {}, {}, app)};
        Frames(1);

        Game()->OnLevelCompleted.Execute(c.won);

        // The pointers can still be followed here because a despawned fighter is kept and moved
        // under the pool, not destroyed.
        for (auto* fighter : fighters) {
            EXPECT_FALSE(pool->IsSpawned(*fighter));
            EXPECT_EQ(fighter->Parent(), &pool->GameObject());
        }
        EXPECT_FALSE(systems->ActiveSelf());
        EXPECT_TRUE(moneyPanel->GameObject().ActiveSelf());
        EXPECT_EQ(IsOpen<Screens::WinScreen>(), c.won) << c.screen;
        EXPECT_EQ(IsOpen<Screens::FailScreen>(), !c.won) << c.screen;
        EXPECT_EQ(analytics.Count(c.event), 1u);
        EXPECT_NE(Game()->CurrentLevel.Value(), nullptr) << "the level stays until the next load";
        // Starts the load for the next case; the wait at the head of the loop lets it finish.
        Game()->RestartLevel.Execute(false);
    }
}

TEST_F(MGameTest, ALevelChangedFromTheLobbyTakesTheOldLevelsFightersBackToThePool) {
    AddGame();
    auto& enemy = pool->Spawn("fighters/TestEnemy", {}, {}, app);
    // The loading queue has not finished in this test, so the level changes within the call and no
    // frames are needed before the check.
    Game()->RestartLevel.Execute(true);
    EXPECT_FALSE(pool->IsSpawned(enemy)) << "they live beside the level, not in it";
}

TEST_F(MGameTest, ADisabledManagerAnswersNoCommandAndHearsNoLoadingQueue) {
    AddGame();
    // The shared pointer keeps the contract alive after the manager drops its registration, so
    // commands can still be sent to it.
    auto contract = Game();
    auto* level = contract->CurrentLevel.Value();
    game->SetEnabled(false);
    contract->RestartLevel.Execute(true);
    EXPECT_EQ(contract->CurrentLevel.Value(), level);
    EXPECT_EQ(App::Common().Resolve<CGame>(), nullptr) << "the registration went with the bag";

    engine.Destroy(game->GameObject());
    app = nullptr;
    Frames(1);
    Broadcaster::Instance().Invoke(BroadcasterEventCodes::LoadingQueueFinished);  // nobody left to call
    EXPECT_FALSE(IsOpen<Screens::LobbyScreen>());
}

TEST_F(MGameTest, ALevelTemplateWithoutALevelInfoIsAnErrorNamingTheTemplate) {
    auto core = std::make_shared<Flow::Configs::CoreConfig>(*Core());
    core->levels = {"Bare"};
    config->CoreConfig = core;
    // Registered before the manager is added, since its start-up makes the first level. The
    // builder adds nothing, so the instance has no LevelInfo.
    eng::Templates::RegisterBuilder("levels/Bare", [](eng::SceneObject&) {});
    AddGame();
    eng::Templates::UnregisterBuilder("levels/Bare");
    EXPECT_TRUE(Logged(eng::LogType::Exception, "levels/Bare")) << "the start-up routine's error";
    EXPECT_EQ(OwnContract()->CurrentLevel.Value(), nullptr);
}

}  // namespace
