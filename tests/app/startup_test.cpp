// The start-up from the executable's boot to the hand-over to the game, headless, with
// every real manager.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "app/support/game_run.h"
#include "contracts/managers/c_data.h"
#include "gui/canvases/static_canvas.h"
#include "utils/broadcaster.h"
#include "utils/broadcaster_event_codes.h"

namespace {

using dwtest::GameRun;
using dwtest::kKeysStoredAtStart;
using Nimbrel::Utils::Broadcaster;
using Nimbrel::Utils::BroadcasterEventCodes;
using Nimbrel::Utils::BroadcasterListener;

// Each test gets an emptied folder of its own, its name built from "startup-" and the test's name.
// `dataDir` refers into `data`, so `data` has to stay declared first. A GameRun lives in a test
// body and ends before the fixture does, so the folder outlives the runs that store into it.
class Startup : public ::testing::Test {
protected:
    dwtest::TestDataDir data{"startup"};
    const std::filesystem::path& dataDir = data.Path();
};

}  // namespace

TEST_F(Startup, LoadsTheGameSceneThenWaitsForEveryManagerWithTheSystemsAsleep) {
    ::setenv("DUELWISE_LANGUAGE", "en", 1);  // the status line is checked in English
    // The variable is set only around this constructor, so the language has to be picked up during
    // the boot. Unsetting it right after keeps the choice out of the other tests of the process.
    GameRun run(dataDir);
    ::unsetenv("DUELWISE_LANGUAGE");
    run.Frames(1);  // the queue starts with the first frame
    ASSERT_NE(run.Screen(), nullptr);
    EXPECT_EQ(run.Screen()->StatusTerm(), "STR_LOADING_SCENE");
    EXPECT_EQ(run.StatusText(), "Preparing the arena…");
    EXPECT_LT(run.Screen()->Fill(), 0.5f);
    run.Frames(30);
    ASSERT_NE(eng::SceneManager::GetSceneByName(duelwise::kGameScene), nullptr);
    auto* systems = Nimbrel::HyperCasualTemplate::App::Systems();
    ASSERT_NE(systems, nullptr);
    EXPECT_EQ(systems->Name(), "Systems");
    EXPECT_FALSE(systems->ActiveSelf()) << "systems wait for gameplay";
    // The scene is half the bar; the eleven contracts fill the other half.
    EXPECT_GE(run.Screen()->Fill(), 0.5f);
    // FramesUntilLoaded returns its limit of 300 when the bar never fills, so only a strictly
    // smaller number proves that it did. The count starts here, after the 31 frames already run.
    EXPECT_LT(run.FramesUntilLoaded(), 300) << "every manager of the game registers its contract";
    EXPECT_EQ(run.Screen()->Fill(), 1.0f);
    EXPECT_FALSE(systems->ActiveSelf()) << "the lobby comes first";
}

TEST_F(Startup, OnceEveryContractIsThereTheGuiFadesInThenTheEndIsAnnouncedAndTheLoadingSceneGoes) {
    GameRun run(dataDir);
    int announced = 0;
    BroadcasterListener listener([&announced](Nimbrel::Utils::EventParams) { ++announced; }, "StartupTest", "Count");
    Broadcaster::Instance().AddListener(BroadcasterEventCodes::LoadingQueueFinished, listener);
    ASSERT_LT(run.FramesUntilLoaded(), 300);
    auto* fade = Nimbrel::Gui::Canvases::StaticCanvas::Instance()->FadeCanvasGroup();
    ASSERT_NE(fade, nullptr) << "the game scene brings the fade layer";
    // The run stopped at the first frame on which the bar was complete, so the alpha can hardly
    // have moved yet.
    EXPECT_LT(fade->Alpha(), 0.1f) << "the fade starts when the bar is full";
    ASSERT_NE(run.Screen(), nullptr);
    EXPECT_TRUE(run.Screen()->IsLoadingComplete());
    EXPECT_EQ(run.Screen()->Fill(), 1.0f);
    EXPECT_EQ(announced, 0) << "announced only once the fade is done";
    run.Frames(30);  // half of the one-second fade
    // Thirty frames of a sixty-frame fade put the alpha near 0.5; the bounds leave room for the
    // frame on which the fade starts.
    EXPECT_GT(fade->Alpha(), 0.2f);
    EXPECT_LT(fade->Alpha(), 0.8f);
    EXPECT_EQ(announced, 0);
    // That makes 70 frames since the bar was full, past the 60 of the fade, so the announcement is
    // out and the fade back has begun.
    run.Frames(40);
    EXPECT_EQ(announced, 1);
    EXPECT_LT(fade->Alpha(), 1.0f) << "the game manager heard the end and fades the lobby in";
    EXPECT_EQ(eng::SceneManager::GetSceneByName(duelwise::kLoadingScene), nullptr)
        << "the loading scene unloads itself";
    EXPECT_NE(eng::SceneManager::GetSceneByName(duelwise::kGameScene), nullptr);
    EXPECT_NE(Nimbrel::Gui::Canvases::StaticCanvas::Instance(), nullptr);
    run.Frames(60);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f) << "the one-second fade back out is over";
    // The callback counts into a local of this test, so it is taken off the process-wide
    // broadcaster before that local ends.
    Broadcaster::Instance().RemoveListener(BroadcasterEventCodes::LoadingQueueFinished, listener);
}

TEST_F(Startup, AFirstRunStoresEveryKeyAndTheNextRunLoadsThemBack) {
    {
        // The inner scope ends this run before the second boot: its destructor empties the global
        // containers, which leaves them free for the next run's contracts, while the folder keeps
        // the stored values.
        GameRun first(dataDir);
        first.FramesUntilLoaded();  // the data manager stores once the collection is there
        for (const auto& key : kKeysStoredAtStart) EXPECT_TRUE(first.Store().HasKey(key)) << key;
        EXPECT_EQ(first.Store().GetInt("Attack"), 25) << "the configured base on a first run";
        auto data =
            Nimbrel::HyperCasualTemplate::App::Common().Resolve<Nimbrel::HyperCasualTemplate::Managers::CData>();
        ASSERT_NE(data, nullptr);
        data->Money.SetValue(140);
        data->UpgradeLevels[0] = 3;
        data->OnUpgrade.Execute();
        // The list is stored by the time Execute returns, without a frame in between: slot 0 was
        // set to 3 and slot 1 is still 0, hence "[3,0]".
        EXPECT_EQ(first.Store().GetString("upgradeLevels"), "[3,0]");
    }
    GameRun second(dataDir);
    second.FramesUntilLoaded();
    auto data = Nimbrel::HyperCasualTemplate::App::Common().Resolve<Nimbrel::HyperCasualTemplate::Managers::CData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Money.Value(), 140) << "loaded back, not a first run";
    EXPECT_EQ(data->UpgradeLevels[0], 3);
    data->ResetData.Execute();
    EXPECT_TRUE(second.Store().Keys().empty()) << "reset deletes every key, so the next start is a first run";
}
