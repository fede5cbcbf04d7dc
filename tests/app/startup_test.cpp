// The start-up from the executable's boot to the end of the queue, headless, with
// stand-ins for the managers whose real ones come later.
#include <gtest/gtest.h>

#include "app/boot.h"
#include "app/game.h"
#include "app/startup_progress.h"
#include "core/app.h"
#include "engine/platform/headless_driver.h"
#include "engine/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene_object.h"
#include "startup/manager_contracts.h"

namespace {

class Startup : public ::testing::Test {
protected:
    Startup() : game(driver, {::testing::TempDir(), DW_CONTENT_DIR}) { game.Boot(duelwise::BootStartup); }

    duelwise::StartupProgress& Progress() {
        auto* loading = eng::SceneManager::GetSceneByName(duelwise::kLoadingScene);
        EXPECT_NE(loading, nullptr);
        auto* progress = loading->Roots().front()->GetComponent<duelwise::StartupProgress>();
        EXPECT_NE(progress, nullptr);
        return *progress;
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) driver.Step();
    }

    eng::HeadlessDriver driver;
    duelwise::Game game;
};

}  // namespace

TEST_F(Startup, LoadsTheGameSceneThenWaitsAtHalfForTheManagers) {
    RunFrames(1);  // the queue starts with the first frame
    EXPECT_EQ(Progress().StatusLine(), "STR_LOADING_SCENE");
    EXPECT_LT(Progress().Progress(), 0.5f);
    RunFrames(30);
    ASSERT_NE(eng::SceneManager::GetSceneByName(duelwise::kGameScene), nullptr);
    ASSERT_NE(Nimbrel::HyperCasualTemplate::App::Systems(), nullptr);
    EXPECT_EQ(Nimbrel::HyperCasualTemplate::App::Systems()->Name(), "Systems");
    EXPECT_FALSE(Nimbrel::HyperCasualTemplate::App::Systems()->ActiveSelf()) << "systems wait for gameplay";
    EXPECT_EQ(Progress().CurrentState(), duelwise::StartupProgress::State::Running);
    EXPECT_FLOAT_EQ(Progress().Progress(), 0.5f);
    EXPECT_EQ(Progress().StatusLine(), "STR_REGISTER_MANAGERS");
}

TEST_F(Startup, FinishesOnceEveryManagerContractIsRegistered) {
    RunFrames(30);
    duelwise_test::ManagerContracts managers;
    for (int i = 0; i < duelwise_test::ManagerContracts::kCount; ++i) {
        managers.Register(i);
        RunFrames(1);
        const float expected = 0.5f + 0.5f * static_cast<float>(i + 1) / 11.0f;
        if (i + 1 < duelwise_test::ManagerContracts::kCount) {
            EXPECT_NEAR(Progress().Progress(), expected, 1e-5f) << "after contract " << i;
        }
    }
    EXPECT_EQ(Progress().CurrentState(), duelwise::StartupProgress::State::Finished);
    EXPECT_FLOAT_EQ(Progress().Progress(), 1.0f);
    EXPECT_EQ(Progress().StatusLine(), "ready");
}
