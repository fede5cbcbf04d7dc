// The developer tools in the booted game, headless: the console's pass, the options' store,
// and the developer panel's template shown through the GUI manager.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/game.h"
#include "app/game_services.h"
#include "contracts/gameplay/c_game.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/devconsole/dev_console.h"
#include "engine/platform/headless_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/object_path.h"
#include "gui/i_gui_manager.h"
#include "screens/dev_panel.h"
#include "screens/developer_options.h"
#include "engine/render/temp_dir.h"

namespace {

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::Gui::DeveloperOptions;
using Nimbrel::HyperCasualTemplate::Gui::DevPanel;

// One boot of the game in English on a fresh data folder; the global containers are left
// empty after it.
class BootedGame {
public:
    // The language variable is set only while the game is made and booted, then unset so that
    // later tests in the process do not inherit it.
    explicit BootedGame(const std::string& name)
        : dataDir(dwtest::ProcessTempRoot() / ("devconsole-" + name)) {
        // Clears what an earlier run under the same name may have left; a folder that does not
        // exist is no error here.
        std::filesystem::remove_all(dataDir);
        ::setenv("DUELWISE_LANGUAGE", "en", 1);
        game = std::make_unique<duelwise::Game>(driver, duelwise::GamePaths{dataDir, DW_CONTENT_DIR, true});
        game->Boot(duelwise::BootStartup);
        ::unsetenv("DUELWISE_LANGUAGE");
    }
    ~BootedGame() {
        // The order matters: the game goes first, while its driver and the containers still exist,
        // and the folder goes last, once nothing from this run should still be using it.
        game.reset();
        App::Common().Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
        std::filesystem::remove_all(dataDir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) driver.Step();
    }
    // Through the start-up to the hand-over.
    void StartUp() {
        // Steps a fixed 120 frames in all and does not check that the hand-over took place;
        // callers see that from what they resolve and show next.
        Frames(30);
        Frames(90);
    }

    std::filesystem::path dataDir;
    // Declared before the game, which is built on it, so it is constructed first and destroyed
    // after it, even if Boot throws and the destructor body never runs.
    eng::HeadlessDriver driver;
    std::unique_ptr<duelwise::Game> game;
};

}  // namespace

TEST(DeveloperTools, TheConsoleDrawsLastAndTheOptionsActOnTheGamesStoreWhileTheGameLives) {
    {
        // The inner scope ends this run before the last two expectations, which look at the
        // options after the game is destroyed.
        BootedGame run("store");
        EXPECT_EQ(DeveloperOptions::Current().Store(), &duelwise::GameServices::Current().Store());
        // A build without the console is valid too: the game must then report a null one.
        if (eng::devconsole::kBuilt) {
            ASSERT_NE(run.game->Console(), nullptr);
            EXPECT_FALSE(run.game->Console()->IsOpen()) << "headless runs see no console unless it is opened";
            EXPECT_EQ(run.game->Passes().Names().back(), "Developer console");
            EXPECT_EQ(DeveloperOptions::Current().Console(), run.game->Console());
        } else {
            EXPECT_EQ(run.game->Console(), nullptr);
        }
    }
    EXPECT_EQ(DeveloperOptions::Current().Store(), nullptr) << "the game's store is gone with it";
    EXPECT_EQ(DeveloperOptions::Current().Console(), nullptr);
}

TEST(DeveloperTools, TheDeveloperPanelShowsItsCaptionsTranslatedAndItsNextLevelButtonJumps) {
    BootedGame run("panel");
    run.StartUp();
    auto gui = Corvane::Common::Modules::Modules::All().Resolve<Nimbrel::Gui::CGUI>();
    auto data = App::Common().Resolve<Nimbrel::HyperCasualTemplate::Managers::CData>();
    auto game = App::Common().Resolve<Nimbrel::HyperCasualTemplate::CGame>();
    ASSERT_TRUE(gui && gui->GuiManager.Value() && data && game);
    std::vector<bool> restarts;
    // Subscribed before the click and compared as a whole at the end, so a missing restart, a
    // second one or a value sent on subscribing would all fail the test.
    auto listening = game->RestartLevel.Subscribe([&](const bool& change) { restarts.push_back(change); });

    DevPanel& panel = gui->GuiManager.Value()->Show<DevPanel>(Nimbrel::Gui::DisplayMode::DialogAddFront);
    run.Frames(3);
    // A wrong path yields text such as "(no Title)", so a failed comparison names the object that
    // was not found.
    const auto text = [&](const char* path) {
        auto* found = eng::ui::FindByPath(panel.GameObject(), path);
        return found != nullptr ? found->GetComponent<eng::ui::Label>()->Text() : std::string("(no ") + path + ")";
    };
    EXPECT_EQ(text("NextLevel/Caption"), "NEXT LEVEL");
    EXPECT_EQ(text("Title"), "DEVELOPER");
    EXPECT_FALSE(text("QualityText").empty()) << "the panel shows the current quality's name";

    // Read before the click because the expectation is relative: from level 0 the click must give
    // 1. No frame is stepped in between, so the jump has to happen within Click itself.
    const int level = data->CurrentLevelNumber.Value();
    eng::ui::FindByPath(panel.GameObject(), "NextLevel")->GetComponent<eng::ui::Button>()->Click();
    EXPECT_EQ(data->CurrentLevelNumber.Value(), level + 1);
    EXPECT_EQ(restarts, std::vector<bool>{true});
}
