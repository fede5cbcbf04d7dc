#pragma once
// The real game booted headless on a data folder of its own, stepped frame by frame, with
// scripted taps and keys: the harness of the whole-game tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/boot.h"
#include "app/game.h"
#include "app/game_services.h"
#include "core/app.h"
#include "core/info_systems/infos.h"
#include "core/modules.h"
#include "core/singleton.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/input_event.h"
#include "engine/platform/key.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/store/kv_store.h"
#include "engine/support/finger_tap.h"
#include "engine/ui/label.h"
#include "engine/ui/object_path.h"
#include "engine/ui/rect_transform.h"
#include "startup/loading_screen.h"

namespace dwtest {

// One boot of the game on `dataDir`; the global containers are left empty after it.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& dataDir) : game(driver, {dataDir, DW_CONTENT_DIR, true}) {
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
            Step();
        }
        return limit + 1;
    }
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

    // A finger down and up over the middle of `object` as laid out on the screen, then
    // one frame for the press to be routed.
    void Tap(const eng::SceneObject& object) {
        const auto* rect = object.GetComponent<eng::RectTransform>();
        ASSERT_NE(rect, nullptr) << eng::ui::ObjectPath(object) << " has no RectTransform to tap";
        QueueTap(driver.Input(), ScreenMiddle(*rect));
        Step();
    }
    // A key down and up, then one frame.
    void Press(eng::Key key) {
        driver.Input().Push(eng::KeyEvent{key, true, false});
        driver.Input().Push(eng::KeyEvent{key, false, false});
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
