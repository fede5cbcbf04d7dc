// Cost of the 2D drawing a frame is made of, on the software target the
// headless runs and screenshots use: the game's background, panels, labels
// (cached and not), the debug overlay, and a whole headless frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/headless_driver.h"
#include "engine/render/debug_overlay.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"

namespace {
using eng::render::Color;

void BM_ClearFullScreen(benchmark::State& state) {
    eng::render::OffscreenTarget target(540, 960);
    auto& r = target.GetRenderer();
    for (auto _ : state) r.Clear({24, 28, 44, 255});
}
BENCHMARK(BM_ClearFullScreen);

void BM_TranslucentPanel(benchmark::State& state) {
    eng::render::OffscreenTarget target(540, 960);
    auto& r = target.GetRenderer();
    for (auto _ : state) r.FillRect({20, 300, 500, 360}, {0, 0, 0, 160});
}
BENCHMARK(BM_TranslucentPanel);

void BM_RoundedButton(benchmark::State& state) {
    eng::render::OffscreenTarget target(540, 960);
    auto& r = target.GetRenderer();
    for (auto _ : state) r.FillRoundedRect({40, 700, 460, 90}, 24, {90, 200, 120, 255});
}
BENCHMARK(BM_RoundedButton);

// The steady state: the same label every frame comes from the cache.
void BM_CachedLabel(benchmark::State& state) {
    eng::render::OffscreenTarget target(540, 960);
    auto& r = target.GetRenderer();
    for (auto _ : state) r.DrawText("Which planet is the largest?", {270, 200}, {28, eng::render::FontFace::Sans, eng::render::TextAlign::Center}, {255, 255, 255, 255});
}
BENCHMARK(BM_CachedLabel);

// A label that changes every frame (a countdown with tenths) renders afresh each time.
void BM_ChangingLabel(benchmark::State& state) {
    eng::render::OffscreenTarget target(540, 960);
    auto& r = target.GetRenderer();
    int n = 0;
    for (auto _ : state) r.DrawText("Time " + std::to_string(n++), {20, 20}, {28}, {255, 255, 255, 255});
}
BENCHMARK(BM_ChangingLabel);

void BM_DebugOverlay(benchmark::State& state) {
    eng::render::OffscreenTarget target(540, 960);
    auto& r = target.GetRenderer();
    eng::render::DebugOverlay overlay;
    overlay.SetLine("startup", "Duelwise — start-up");
    overlay.SetProgress("loading", 0.5f);
    std::int64_t frame = 0;
    // Each frame's counter is a new text, as in a real run.
    for (auto _ : state) overlay.Draw(r, {++frame, 60});
}
BENCHMARK(BM_DebugOverlay);

void BM_HeadlessFrame(benchmark::State& state) {
    eng::HeadlessDriver driver;
    driver.SetDrawHook([](eng::render::Renderer& r) { r.Clear({24, 28, 44, 255}); });
    driver.Overlay().SetLine("startup", "Duelwise — start-up");
    for (auto _ : state) driver.Step();
}
BENCHMARK(BM_HeadlessFrame);

void BM_ReadBackFullScreen(benchmark::State& state) {
    eng::render::OffscreenTarget target(540, 960);
    auto& r = target.GetRenderer();
    r.Clear({24, 28, 44, 255});
    for (auto _ : state) benchmark::DoNotOptimize(r.ReadPixels());
}
BENCHMARK(BM_ReadBackFullScreen);

}  // namespace
