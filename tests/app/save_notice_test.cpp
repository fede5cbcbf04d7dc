// A save that really is damaged is replaced at boot, and the player hears of it twice: a
// warning in the log naming both files, and a notice on the loading screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/boot.h"
#include "app/game.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/platform/headless_driver.h"
#include "engine/scene/scene_manager.h"
#include "engine/support/log_capture.h"
#include "engine/ui/label.h"
#include "engine/ui/object_path.h"
#include "startup/loading_screen.h"

namespace {

namespace fs = std::filesystem;

// Keeps every test on a data folder of its own, so a damaged save written by one is not met by
// another.
class SaveNotice : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::path(::testing::TempDir()) /
                  ("save-notice-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Cleared before use as well as afterwards, because a run that was cut short never reaches
        // TearDown.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override {
        // The game object is gone by now, but this shared state is not tied to it and has to be
        // disposed before the next test boots again.
        Nimbrel::HyperCasualTemplate::App::Common().Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
        fs::remove_all(dataDir);
    }

    // The status line's term and text one frame into the start-up over `dataDir`.
    std::pair<std::string, std::string> FirstStatus() {
        ::setenv("DUELWISE_LANGUAGE", "en", 1);
        // The game takes the driver at construction, so the driver must be declared first and
        // outlive it.
        eng::HeadlessDriver driver;
        duelwise::Game game(driver, {dataDir, DW_CONTENT_DIR, true});
        game.Boot(duelwise::BootStartup);
        ::unsetenv("DUELWISE_LANGUAGE");
        driver.Step();
        auto* loading = eng::SceneManager::GetSceneByName(duelwise::kLoadingScene);
        // Without this check a missing scene would be dereferenced below; the marker text shows up
        // in the failed comparison.
        if (loading == nullptr) return {"(no loading scene)", ""};
        auto* screen = duelwise::FindLoadingScreen(*loading);
        auto* status = eng::ui::FindByPath(screen->GameObject(), "Status");
        // A screen without a "Status" object gives an empty text, which fails the comparison and
        // does not crash.
        return {screen->StatusTerm(), status != nullptr ? status->GetComponent<eng::ui::Label>()->Text() : ""};
    }

    fs::path dataDir;
};

TEST_F(SaveNotice, ADamagedSaveIsReplacedWithAWarningNamingBothFilesAndANoticeOnTheLoadingScreen) {
    const fs::path save = dataDir / "save.db";
    std::ofstream(save, std::ios::binary) << "this was never a database, but a bit longer than a header";
    // Capturing has to begin before FirstStatus, as the replacement happens during its boot.
    dwtest::LogCapture log;
    const auto [term, text] = FirstStatus();
    EXPECT_EQ(term, duelwise::kSaveRecoveredTerm);
    EXPECT_EQ(text, "Save damaged: new game started");

    int naming = 0;
    for (const auto& warning : log.OfType(eng::LogType::Warning)) {
        // The quotes around the save's path keep the longer ".corrupt-" path from counting as the
        // save itself.
        if (warning.condition.find("'" + save.string() + "'") != std::string::npos &&
            warning.condition.find(save.string() + ".corrupt-") != std::string::npos) {
            ++naming;
        }
    }
    EXPECT_EQ(naming, 1);
}

TEST_F(SaveNotice, AHealthySaveShowsTheUsualStatus) {
    // No file is written first, so nothing needs replacing and no notice may appear.
    const auto [term, text] = FirstStatus();
    EXPECT_EQ(term, "STR_LOADING_SCENE");
    EXPECT_EQ(text, "Preparing the arena…");
}

}  // namespace
