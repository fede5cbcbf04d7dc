// The start-up from the executable's boot to the end of the queue, headless, with the
// real managers that exist and stand-ins for those whose real ones come later.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/game.h"
#include "app/game_services.h"
#include "app/startup_progress.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/platform/headless_driver.h"
#include "engine/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/store/kv_store.h"
#include "managers/c_data.h"
#include "startup/manager_contracts.h"

namespace {

// The contracts whose managers are not in the game yet, by their place in the awaited order.
const std::vector<int> kNotYetInTheGame = {1, 7, 9, 10};  // GUI, collection, rate-us, game

// One boot of the game on a data folder; the global containers are left empty after it.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& dataDir) : game(driver, {dataDir, DW_CONTENT_DIR, true}) {
        game.Boot(duelwise::BootStartup);
    }
    ~GameRun() {
        stand_ins.reset();
        Nimbrel::HyperCasualTemplate::App::Common().Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) driver.Step();
    }
    void RegisterStandIns() {
        stand_ins = std::make_unique<duelwise_test::ManagerContracts>();
        for (int index : kNotYetInTheGame) {
            stand_ins->Register(index);
            Frames(1);
        }
    }
    duelwise::StartupProgress& Progress() {
        auto* loading = eng::SceneManager::GetSceneByName(duelwise::kLoadingScene);
        EXPECT_NE(loading, nullptr);
        return *loading->Roots().front()->GetComponent<duelwise::StartupProgress>();
    }
    eng::KeyValueStore& Store() { return duelwise::GameServices::Current().Store(); }

    eng::HeadlessDriver driver;
    duelwise::Game game;
    std::unique_ptr<duelwise_test::ManagerContracts> stand_ins;
};

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::path(::testing::TempDir()) /
                  ("startup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    std::filesystem::path dataDir;
};

// The two lists are written when they change (an upgrade, an unlock), not at start.
const std::vector<std::string> kKeysStoredAtStart = {"CurrentLevelNumber", "Money", "Attack",       "Health",
                                                     "SelectedSkinId",     "Sound", "vibroEnabled", "IsFirstRun"};

}  // namespace

TEST_F(Startup, LoadsTheGameSceneThenWaitsForTheGuiAfterTheInputModuleRegistered) {
    ::setenv("DUELWISE_LANGUAGE", "en", 1);  // the status line is checked in English
    GameRun run(dataDir);
    ::unsetenv("DUELWISE_LANGUAGE");
    run.Frames(1);  // the queue starts with the first frame
    EXPECT_EQ(run.Progress().StatusTerm(), "STR_LOADING_SCENE");
    EXPECT_LT(run.Progress().Progress(), 0.5f);
    run.Frames(30);
    ASSERT_NE(eng::SceneManager::GetSceneByName(duelwise::kGameScene), nullptr);
    auto* systems = Nimbrel::HyperCasualTemplate::App::Systems();
    ASSERT_NE(systems, nullptr);
    EXPECT_EQ(systems->Name(), "Systems");
    EXPECT_FALSE(systems->ActiveSelf()) << "systems wait for gameplay";
    EXPECT_EQ(run.Progress().CurrentState(), duelwise::StartupProgress::State::Running);
    // The scene is half the bar; of the eleven contracts the input module's came first,
    // and the GUI's, awaited next, has no manager yet.
    EXPECT_FLOAT_EQ(run.Progress().Progress(), 0.5f + 0.5f / 11.0f);
    EXPECT_EQ(run.Progress().StatusTerm(), "STR_REGISTER_MANAGERS");
    EXPECT_EQ(run.Progress().StatusLine(), "Almost ready…") << "the overlay shows the translation";
}

TEST_F(Startup, FinishesOnceTheContractsOfTheMissingManagersAreRegisteredToo) {
    GameRun run(dataDir);
    run.Frames(30);
    run.RegisterStandIns();
    EXPECT_EQ(run.Progress().CurrentState(), duelwise::StartupProgress::State::Finished);
    EXPECT_FLOAT_EQ(run.Progress().Progress(), 1.0f);
    EXPECT_EQ(run.Progress().StatusLine(), "ready");
}

TEST_F(Startup, AFirstRunStoresEveryKeyAndTheNextRunLoadsThemBack) {
    {
        GameRun first(dataDir);
        first.Frames(30);
        first.RegisterStandIns();  // the data manager stores once the collection is there
        first.Frames(2);
        for (const auto& key : kKeysStoredAtStart) EXPECT_TRUE(first.Store().HasKey(key)) << key;
        EXPECT_EQ(first.Store().GetInt("Attack"), 25) << "the configured base on a first run";
        auto data = Nimbrel::HyperCasualTemplate::App::Common().Resolve<Nimbrel::HyperCasualTemplate::Managers::CData>();
        ASSERT_NE(data, nullptr);
        data->Money.SetValue(140);
        data->UpgradeLevels[0] = 3;
        data->OnUpgrade.Execute();
        EXPECT_EQ(first.Store().GetString("upgradeLevels"), "[3,0]");
    }
    GameRun second(dataDir);
    second.Frames(30);
    second.RegisterStandIns();
    auto data = Nimbrel::HyperCasualTemplate::App::Common().Resolve<Nimbrel::HyperCasualTemplate::Managers::CData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Money.Value(), 140) << "loaded back, not a first run";
    EXPECT_EQ(data->UpgradeLevels[0], 3);
    data->ResetData.Execute();
    EXPECT_TRUE(second.Store().Keys().empty()) << "reset deletes every key, so the next start is a first run";
}
