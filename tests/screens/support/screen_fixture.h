#pragma once
// The shipped screen templates on a headless GUI as the game lays it out (1080 × 1920 at
// the view's size, 9:16 at the widest), the contracts recorded (gui/support/recorded_contracts.h),
// English texts, and taps by object path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/localization/localization.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/input_event.h"
#include "engine/platform/key.h"
#include "engine/scene/templates.h"
#include "engine/support/log_capture.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/object_path.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_content.h"
#include "engine/ui/ui_system.h"
#include "gui/gui_component_types.h"
#include "gui/gui_manager.h"
#include "gui/gui_manager_component_types.h"
#include "gui/primary_button_keys.h"
#include "gui/support/gui_scene.h"
#include "gui/support/recorded_contracts.h"
#include "gui/gui_test_support.h"
#include "screens/screen_component_types.h"
#include "support/finger.h"

namespace screenstest {

// The texts the screens' content types hand to their components (registered once per process).
inline eng::Localization* texts = nullptr;

inline eng::HeadlessConfig Screen(int width, int height) {
    eng::HeadlessConfig config;
    config.width = width;
    config.height = height;
    config.frameTime = 1.0 / 60;
    return config;
}

class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(eng::HeadlessConfig config = Screen(540, 960)) : driver(config), ui(driver) {
        driver.Overlay().SetVisible(false);
        driver.GetRenderer().SetWidestAspect(1080.0f / 1920.0f);
        driver.SetDrawHook([this](eng::render::Renderer& r) {
            r.Clear({40, 120, 90, 255});  // a green field where the world would be
            ui.Draw(r);
        });
        eng::ui::RegisterUiComponentTypes();
        Nimbrel::Gui::RegisterGuiComponentTypes();
        Nimbrel::Gui::RegisterGuiManagerComponentTypes();
        Nimbrel::HyperCasualTemplate::Gui::RegisterScreenComponentTypes([] { return texts; });
        english.Load(eng::Localization::DefaultTablePath());
        english.ForceLanguage("en");
        texts = &english;
        contracts.RegisterAll();
        auto* scaler = scene.canvasObject.GetComponent<eng::ui::CanvasScaler>();
        scaler->SetUiScaleMode(eng::ui::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scene.canvasObject.AddComponent<Nimbrel::Gui::PrimaryButtonKeys>();  // as Game.json has it
        scene.manager->SetEnabled(true);
    }
    ~ScreenTest() override { texts = nullptr; }

    // Makes one instance of each template ahead, as "GuiPool" does in the game.
    void Prefill(const std::vector<std::string>& classes) {
        for (const auto& name : classes) scene.pool.Prefill("gui/" + name, 1);
        driver.Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) driver.Step();
    }
    // The object at `path` below `root`; a test failure when there is none.
    eng::SceneObject& At(eng::SceneObject& root, const std::string& path) { return dwtest::At(root, path); }
    // A finger down and up over the middle of `object`, then one more frame.
    void Tap(const eng::SceneObject& object) { dwtest::TapAndStep(driver, object); }
    void Key(eng::Key key) { dwtest::KeyAndStep(driver, key); }

    dwtest::LogCapture log;
    eng::HeadlessDriver driver;
    eng::ui::UiSystem ui;
    dwtest::ShippedContentRoot content;
    eng::Localization english{eng::FixedLocales({})};
    guitest::RecordedContracts contracts;
    guitest::GuiSceneOf<Nimbrel::Gui::GuiManager> scene;
    Nimbrel::Gui::GuiManager& manager = *scene.manager;
};

}  // namespace screenstest
