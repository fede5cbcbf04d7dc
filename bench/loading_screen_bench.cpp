// One frame of the shipped loading screen (full-screen picture, title, bar and status
// line from content/scenes/Loading.json) on the headless driver's software target, to
// set against BM_UiEmptyFrame (ui_bench.cpp). The screen's own start-up is switched off:
// it needs the game's services, and the frame cost is the UI's.
#include <benchmark/benchmark.h>

#include "app/boot.h"
#include "engine/content/component_registry.h"
#include "engine/content/content.h"
#include "engine/platform/headless_driver.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/object_path.h"
#include "engine/ui/ui_content.h"
#include "engine/ui/ui_system.h"
#include "startup/loading_screen.h"
#include "startup/loading_screen_component_type.h"

namespace {

void BM_LoadingScreenFrame(benchmark::State& state) {
    eng::HeadlessDriver driver;  // 540 × 960, the window's default
    driver.Overlay().SetVisible(false);
    eng::ui::UiSystem ui(driver);
    driver.SetDrawHook([&ui](eng::render::Renderer& r) {
        r.Clear({24, 28, 44, 255});
        ui.Draw(r);
    });
    eng::ui::RegisterUiComponentTypes();
    if (!eng::ComponentRegistry::Has("LoadingScreen")) {  // the benchmark body runs more than once
        Nimbrel::HyperCasualTemplate::Initialization::RegisterLoadingScreenComponentType(nullptr);
    }
    eng::Content::SetRoot(DW_CONTENT_DIR);
    eng::Scene& loading = eng::SceneManager::LoadScene(duelwise::kLoadingScene);
    auto* screen = duelwise::FindLoadingScreen(loading);
    if (screen == nullptr) {
        state.SkipWithError("the loading scene has no LoadingScreen");
        return;
    }
    screen->SetEnabled(false);
    eng::SceneObject& root = screen->GameObject();
    eng::ui::FindByPath(root, "Bar/Fill")->GetComponent<eng::ui::Image>()->SetFillAmount(0.6f);
    eng::ui::FindByPath(root, "Status")->GetComponent<eng::ui::Label>()->SetText("Almost ready…");
    driver.Step();  // the picture and the glyphs are loaded once, before the timing
    for (auto _ : state) driver.Step();
}
BENCHMARK(BM_LoadingScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
