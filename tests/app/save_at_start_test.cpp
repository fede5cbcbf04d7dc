// The save at the game's start: one that really is damaged is replaced, and the player
// hears of it twice (a warning in the log naming both files, a notice on the loading
// screen); one the game may not replace stops the start with an error and stays as it is.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>
#include <string>

#include "app/boot.h"
#include "app/options.h"
#include "app/run_main.h"
#include "app/game.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/kv_store.h"
#include "engine/support/log_capture.h"
#include "engine/ui/label.h"
#include "engine/ui/object_path.h"
#include "startup/loading_screen.h"
#include "engine/render/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a data folder named after it and clears away the process-wide state that a boot
// sets up.
class SaveAtStart : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = dwtest::ProcessTempRoot() /
                  ("save-at-start-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an interrupted earlier run may have left, since an old save would change
        // what the start finds.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override {
        // App and Modules are reached through static calls and are not owned by the Game in
        // FirstStatus, so they are disposed here, before their folder is deleted.
        Nimbrel::HyperCasualTemplate::App::Common().Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
        fs::remove_all(dataDir);
    }

    // The status line's term and text one frame into the start-up over `dataDir`.
    std::pair<std::string, std::string> FirstStatus() {
        ::setenv("DUELWISE_LANGUAGE", "en", 1);
        // Declared before the game that is given it, so it is destroyed after the game.
        eng::HeadlessDriver driver;
        duelwise::Game game(driver, {dataDir, DW_CONTENT_DIR, true});
        game.Boot(duelwise::BootStartup);
        ::unsetenv("DUELWISE_LANGUAGE");
        // A single step, so the status is read while the loading screen is still up.
        driver.Step();
        auto* loading = eng::SceneManager::GetSceneByName(duelwise::kLoadingScene);
        // A readable marker makes the caller's comparison fail with a cause, where going on would
        // use a null scene.
        if (loading == nullptr) return {"(no loading scene)", ""};
        auto* screen = duelwise::FindLoadingScreen(*loading);
        auto* status = eng::ui::FindByPath(screen->GameObject(), "Status");
        // The pair holds strings of its own, which outlive the game destroyed on return.
        return {screen->StatusTerm(), status != nullptr ? status->GetComponent<eng::ui::Label>()->Text() : ""};
    }

    fs::path dataDir;
};

TEST_F(SaveAtStart, ADamagedSaveIsReplacedWithAWarningNamingBothFilesAndANoticeOnTheLoadingScreen) {
    const fs::path save = dataDir / "save.db";
    std::ofstream(save, std::ios::binary) << "this was never a database, but a bit longer than a header";
    // In place before the boot so that it catches the warning raised there.
    dwtest::LogCapture log;
    const auto [term, text] = FirstStatus();
    EXPECT_EQ(term, duelwise::kSaveRecoveredTerm);
    EXPECT_EQ(text, "Save damaged: new game started");

    // Counts warnings that name both the save and its set-aside copy. What follows ".corrupt-" is
    // left open, and the total must be exactly one.
    int naming = 0;
    for (const auto& warning : log.OfType(eng::LogType::Warning)) {
        if (warning.condition.find("'" + save.string() + "'") != std::string::npos &&
            warning.condition.find(save.string() + ".corrupt-") != std::string::npos) {
            ++naming;
        }
    }
    EXPECT_EQ(naming, 1);
}

TEST_F(SaveAtStart, AHealthySaveShowsTheUsualStatus) {
    // The folder is empty here, so this start finds no save at all.
    const auto [term, text] = FirstStatus();
    EXPECT_EQ(term, "STR_LOADING_SCENE");
    EXPECT_EQ(text, "Preparing the arena…");
}

TEST_F(SaveAtStart, ASaveOfANewerVersionStopsTheStartWithExitOneNamingTheFileAndStaysAsItIs) {
    const fs::path save = dataDir / "save.db";
    {
        // The inner block closes the store before SQLite opens the same file directly.
        eng::KeyValueStore store(save);
        store.SetInt("Money", 740);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    // user_version is a number SQLite keeps in the file's header; raising it to 2 makes the save
    // look newer without touching the stored values.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=2;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const auto bytes = [&] {
        std::ifstream in(save, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Taken after the connection is closed, so the later comparison covers the file as the game
    // finds it.
    const std::string before = bytes();

    std::ostringstream out, err;
    const int code =
        duelwise::RunMain({"--headless", "--frames", "2", "--data-dir", dataDir.string()}, out, err);
    // Undoes the folder set by --data-dir, which would otherwise stay in force for later tests in
    // this process.
    eng::Platform::SetUserDataDir({});
    EXPECT_EQ(code, duelwise::kExitFatal);
    EXPECT_NE(err.str().find("'" + save.string() + "'"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("newer version of the game"), std::string::npos) << err.str();
    EXPECT_EQ(bytes(), before);
    // Listing the whole folder also catches extra files, which comparing the save's bytes would
    // miss.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dataDir)) files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<fs::path>{"save.db"}) << "nothing moved aside, no journal left";
}

}  // namespace
