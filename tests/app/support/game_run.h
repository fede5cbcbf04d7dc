#pragma once
// The real game booted headless on a data folder of its own, every real manager, stepped
// frame by frame, and played as a player would: taps on what the screen shows, key presses.
// The harness of the whole-game tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/game.h"
#include "app/game_services.h"
#include "contracts/gui/c_gui.h"
#include "core/app.h"
#include "core/info_systems/infos.h"
#include "core/modules.h"
#include "core/singleton.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/key.h"
#include "engine/render/temp_dir.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/store/kv_store.h"
#include "engine/ui/label.h"
#include "engine/ui/object_path.h"
#include "gui/i_gui_manager.h"
#include "startup/loading_screen.h"
#include "support/finger.h"

namespace dwtest {

// The keys of the player's data a first start stores. The other two, the lists of upgrade
// levels ("upgradeLevels") and of skins ("SkinItemsData"), are written when they change.
inline const std::vector<std::string> kKeysStoredAtStart = {
    "CurrentLevelNumber", "Money", "Attack", "Health", "SelectedSkinId", "Sound", "vibroEnabled", "IsFirstRun"};

// A data folder of the running test's own, empty at the start and removed at the end.
class TestDataDir {
public:
    explicit TestDataDir(const std::string& prefix)
        : _path(ProcessTempRoot() / (prefix + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(_path);
    }
    ~TestDataDir() { std::filesystem::remove_all(_path); }
    TestDataDir(const TestDataDir&) = delete;
    TestDataDir& operator=(const TestDataDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// One boot of the game on `dataDir`; the global containers are left empty after it.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& dataDir, eng::HeadlessConfig config = {})
        : driver(config), game(driver, {dataDir, DW_CONTENT_DIR, true}) {
        game.Boot(duelwise::BootStartup);
    }
    ~GameRun() {
        Nimbrel::HyperCasualTemplate::App::Common().Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // One frame; `frame` counts them from the boot.
    void Step() {
        driver.Step();
        ++frame;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Runs frames until `done` holds (checked before each frame), at most `limit`; returns
    // the frames run, or `limit` + 1 when it never held.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (done()) return frames;
            if (frames < limit) Step();
        }
        return limit + 1;
    }
    // Whether `done` comes to hold within `limit` frames.
    bool Reaches(const std::function<bool()>& done, int limit) { return FramesUntil(done, limit) <= limit; }
    // Runs frames until the loading bar is full (at most `limit`); returns the frames run.
    int FramesUntilLoaded(int limit = 300) {
        int frames = 0;
        while (frames < limit && (Screen() == nullptr || !Screen()->IsLoadingComplete())) {
            Step();
            ++frames;
        }
        return frames;
    }
    // The loading screen while its scene is loaded, else null.
    Nimbrel::HyperCasualTemplate::Initialization::LoadingScreen* Screen() {
        auto* loading = eng::SceneManager::GetSceneByName(duelwise::kLoadingScene);
        return loading != nullptr ? duelwise::FindLoadingScreen(*loading) : nullptr;
    }
    std::string StatusText() {
        auto* status = eng::ui::FindByPath(Screen()->GameObject(), "Status");
        return status != nullptr ? status->GetComponent<eng::ui::Label>()->Text() : "(no status label)";
    }
    eng::KeyValueStore& Store() { return duelwise::GameServices::Current().Store(); }

    // The running game's GUI manager; null before it registers.
    Nimbrel::Gui::IGuiManager* Gui() {
        auto gui = Corvane::Common::Modules::Modules::All().Resolve<Nimbrel::Gui::CGUI>();
        return gui ? gui->GuiManager.Value() : nullptr;
    }
    // The open controller of class T that a player sees (shown and not hidden), else null.
    template <class T>
    T* Showing() {
        auto* gui = Gui();
        T* found = gui != nullptr ? gui->TryGet<T>() : nullptr;
        return found != nullptr && !found->IsHidden() && found->GameObject().ActiveInHierarchy() ? found : nullptr;
    }
    static eng::SceneObject& At(eng::SceneObject& root, const std::string& path) { return dwtest::At(root, path); }
    // A finger down and up over the middle of `object` as laid out now, then one frame.
    void Tap(const eng::SceneObject& object) {
        QueueTap(driver.Input(), MiddleOf(object));
        Step();
    }
    // A key pressed and let go, then one frame.
    void Press(eng::Key key) {
        QueueKeyPress(driver.Input(), key);
        Step();
    }

private:
    // The info registry ends with the engine of an earlier boot in this process: each
    // boot gets a registry of its own, made before the game's engine.
    struct FreshInfoRegistry {
        FreshInfoRegistry() {
            Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
        }
    } _freshRegistry;

public:
    eng::HeadlessDriver driver;
    duelwise::Game game;
    int frame = 0;
};

}  // namespace dwtest
