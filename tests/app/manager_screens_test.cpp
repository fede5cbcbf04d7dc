// The collection and rate-us managers in the booted game, headless: what they show through
// the real GUI manager, and the store page the rate-us dialog's rate button asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/boot.h"
#include "app/game.h"
#include "app/game_services.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_collection.h"
#include "contracts/managers/c_data.h"
#include "contracts/managers/c_rate_us.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/url_opener.h"
#include "gui/i_gui_manager.h"
#include "screens/collection_screen.h"
#include "screens/rate_us_screen.h"
#include "engine/render/temp_dir.h"

namespace {

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::Gui::CollectionScreen;
using Nimbrel::HyperCasualTemplate::Gui::RateUsScreen;
using Nimbrel::HyperCasualTemplate::Managers::CCollection;
using Nimbrel::HyperCasualTemplate::Managers::CData;
using Nimbrel::HyperCasualTemplate::Managers::CRateUs;

// The game booted on a fresh data folder; the global containers are left empty after it.
class BootedGameWithScreens {
public:
    BootedGameWithScreens() : dataDir(dwtest::ProcessTempRoot() / "manager-screens") {
        // Removed before booting as well as afterwards, so that saves left by an interrupted run
        // cannot change what the game starts with.
        std::filesystem::remove_all(dataDir);
        game = std::make_unique<duelwise::Game>(driver, duelwise::GamePaths{dataDir, DW_CONTENT_DIR, true});
        game->Boot(duelwise::BootStartup);
        // The tests resolve managers straight after construction, so start-up has to be finished
        // within these 120 steps.
        Frames(120);
    }
    // The game goes first, while the containers are still filled; the folder goes last, when
    // nothing is left that could write to it.
    ~BootedGameWithScreens() {
        game.reset();
        App::Common().Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
        std::filesystem::remove_all(dataDir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) driver.Step();
    }
    // Looked up afresh on each call and dereferenced directly, so it may be used only after
    // start-up has registered the GUI contract.
    Nimbrel::Gui::IGuiManager& Gui() const {
        return *Corvane::Common::Modules::Modules::All().Resolve<Nimbrel::Gui::CGUI>()->GuiManager.Value();
    }

    std::filesystem::path dataDir;
    // Declared before the game, which is built on it.
    eng::HeadlessDriver driver;
    std::unique_ptr<duelwise::Game> game;
};

TEST(ManagerScreens, OpenIfAvailableShowsTheCollectionAsAScreenAndRateUsTheDialogOverIt) {
    BootedGameWithScreens run;
    auto collection = App::Common().Resolve<CCollection>();
    auto rateUs = App::Common().Resolve<CRateUs>();
    auto data = App::Common().Resolve<CData>();
    // Fatal, because the pointers are dereferenced from here on.
    ASSERT_TRUE(collection && rateUs && data) << "the real managers registered their contracts";
    ASSERT_FALSE(collection->Items.empty());

    // The same command is run twice with only the money changed, so the balance alone decides
    // whether the screen opens. The frames after each command give the GUI time to act on it.
    data->Money = 0;
    collection->OpenIfAvailable.Execute();
    run.Frames(2);
    EXPECT_EQ(run.Gui().TryGet<CollectionScreen>(), nullptr) << "nothing affordable: nothing shown";

    // Relies on the shipped content having at least one item that costs no more than this.
    data->Money = 1'000'000;
    collection->OpenIfAvailable.Execute();
    run.Frames(2);
    auto* screen = run.Gui().TryGet<CollectionScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(run.Gui().GetStackLast(Nimbrel::Gui::DisplayMode::Screen), screen);

    rateUs->RateUs.Execute();
    run.Frames(2);
    auto* dialog = run.Gui().TryGet<RateUsScreen>();
    ASSERT_NE(dialog, nullptr);
    // Dialogs of this mode have a stack of their own, so the dialog is looked up there and not
    // among the screens.
    EXPECT_EQ(run.Gui().GetStackLast(Nimbrel::Gui::DisplayMode::DialogHideScreen), dialog);
}

TEST(ManagerScreens, TheBootedGameRecordsRatherThanOpensPagesHeadlessOnTheConfiguredStoreHost) {
    BootedGameWithScreens run;
    auto& urls = duelwise::GameServices::Current().Urls();
    // The same object, not an equal one: engine code that asks for the current opener gets the
    // game's, with its mode and host list.
    EXPECT_EQ(&eng::UrlOpener::Current(), &urls);
    EXPECT_EQ(urls.Mode(), eng::UrlOpenMode::RecordOnly);
    const auto& store = duelwise::GameServices::Current().Configuration().store;
    ASSERT_TRUE(store);
    EXPECT_EQ(urls.AllowedHosts(), store->storeHosts);
    // In record-only mode true means the page was accepted, not that a browser opened. The next
    // address is refused because its host is not on the list.
    EXPECT_TRUE(urls.Open(store->storePage));
    EXPECT_FALSE(urls.Open("https://elsewhere.example/"));
}

}  // namespace
