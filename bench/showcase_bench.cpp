// The Showcase scene's frame against the bare loop filling as many triangles. The scene
// (six fighters, the ground, the props, the overhead bars) is loaded from its file and
// run for a second first, so its fighter has fallen; its frames then go on in the timing.
// "draw": the world pass alone, like for like with the bare fill; "frame": the engine's
// whole frame (animators, physics, the behaviours) and the pass. Headless, on the
// software target screenshots use; "ratio" is the scene's time over the bare loop's.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/component_types.h"
#include "bench/bare_geometry.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/offscreen_target.h"
#include "engine/scene/scene_manager.h"
#include "engine/world/camera.h"
#include "engine/world/world_pass.h"

namespace {
constexpr int kWidth = 540, kHeight = 960;
constexpr eng::render::Color kSky{0x8C, 0xCB, 0xF2, 255};  // the scene camera's background

struct ShowcaseStage {
    ShowcaseStage() {
        eng::Log::SetConsoleEnabled(false);
        duelwise::RegisterGameComponentTypes();
        eng::Content::SetRoot(DW_CONTENT_DIR);
        eng::SceneManager::LoadScene("Showcase");
        for (int i = 0; i < 90; ++i) engine.Frame(1.0 / 60);  // past the fall at 1.2 s
    }
    ~ShowcaseStage() { eng::Log::SetConsoleEnabled(true); }
    std::vector<SDL_Vertex> Projected() const {
        return bench::ProjectedFrontFaces(*eng::world::Camera::Main(), {kWidth, kHeight});
    }
    eng::Engine engine;
};

void Compare(benchmark::State& state, bool wholeFrame) {
    ShowcaseStage stage;
    eng::render::OffscreenTarget sceneTarget(kWidth, kHeight), bareTarget(kWidth, kHeight);
    eng::world::WorldPass pass;
    pass.Draw(sceneTarget.GetRenderer());  // pictures, texts and buffers made once
    const auto vertices = stage.Projected();
    bench::InTurn(
        state, "showcase",
        [&] {
            if (wholeFrame) stage.engine.Frame(1.0 / 60);
            pass.Draw(sceneTarget.GetRenderer());
        },
        "bare", [&] { bench::BareGeometryFrame(bareTarget.GetRenderer(), kSky, vertices); }, [](int) {});
    state.counters["showcase_triangles"] = static_cast<double>(pass.LastStats().trianglesDrawn);
    state.counters["bare_triangles"] = static_cast<double>(vertices.size() / 3);
}

void BM_ShowcaseDrawOverBare(benchmark::State& state) { Compare(state, false); }
BENCHMARK(BM_ShowcaseDrawOverBare)->Unit(benchmark::kMillisecond);

void BM_ShowcaseFrameOverBare(benchmark::State& state) { Compare(state, true); }
BENCHMARK(BM_ShowcaseFrameOverBare)->Unit(benchmark::kMillisecond);

}  // namespace
