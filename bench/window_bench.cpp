// The Showcase scene in a real window against the bare loop in the same window, so the
// renderer is the window's own (the accelerated one when the machine has it; under Xvfb,
// Mesa's GL on the CPU). Run under a display, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/duelwise_bench --benchmark_filter=Window
// Frames are not paced (no vsync, no frame-rate cap) and each is presented.
// "draw": the world pass and the present, like for like with the bare fill and present;
// "frame": the driver's whole frame (events, animators, physics, behaviours, every pass,
// the present). "ratio" is the scene's time over the bare loop's; the label names the renderer;
// "canvas_redraws" counts the world canvases' pictures drawn per frame.
#include <benchmark/benchmark.h>

#include <SDL_render.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/component_types.h"
#include "bench/bare_geometry.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/window_driver.h"
#include "engine/scene/scene_manager.h"
#include "engine/world/camera.h"
#include "engine/world/world_pass.h"

namespace {
constexpr eng::render::Color kSky{0x8C, 0xCB, 0xF2, 255};  // the scene camera's background

void Compare(benchmark::State& state, bool wholeFrame) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run or a desktop session");
        return;
    }
    eng::Log::SetConsoleEnabled(false);
    eng::WindowConfig config;
    config.vsync = false;
    config.targetFps = 0;
    config.resizable = false;
    eng::WindowDriver driver(config);
    duelwise::RegisterGameComponentTypes();
    eng::Content::SetRoot(DW_CONTENT_DIR);
    eng::world::WorldPass pass;
    driver.SetDrawHook([&pass](eng::render::Renderer& r) { pass.Draw(r); });
    eng::SceneManager::LoadScene("Showcase");
    for (int i = 0; i < 90; ++i) driver.Step();  // past the fall at 1.2 s; pictures and buffers made
    eng::render::Renderer& renderer = driver.GetRenderer();
    const auto vertices = bench::ProjectedFrontFaces(*eng::world::Camera::Main(), renderer.OutputSize());
    const std::size_t redrawsBefore = pass.CanvasPictures().Redraws();
    bench::InTurn(
        state, "showcase",
        [&] {
            if (wholeFrame) {
                driver.Step();
            } else {
                pass.Draw(renderer);
                SDL_RenderPresent(renderer.Native());
            }
        },
        "bare",
        [&] {
            bench::BareGeometryFrame(renderer, kSky, vertices);
            SDL_RenderPresent(renderer.Native());
        },
        [](int) {});
    state.counters["showcase_triangles"] = static_cast<double>(pass.LastStats().trianglesDrawn);
    state.counters["bare_triangles"] = static_cast<double>(vertices.size() / 3);
    // The overhead bars' pictures drawn per frame: 0 while nothing in them changes.
    state.counters["canvas_redraws"] =
        static_cast<double>(pass.CanvasPictures().Redraws() - redrawsBefore) / static_cast<double>(state.iterations());
    state.SetLabel(driver.RendererName());
    eng::Log::SetConsoleEnabled(true);
}

void BM_WindowShowcaseDrawOverBare(benchmark::State& state) { Compare(state, false); }
BENCHMARK(BM_WindowShowcaseDrawOverBare)->Unit(benchmark::kMillisecond);

void BM_WindowShowcaseFrameOverBare(benchmark::State& state) { Compare(state, true); }
BENCHMARK(BM_WindowShowcaseFrameOverBare)->Unit(benchmark::kMillisecond);

}  // namespace
