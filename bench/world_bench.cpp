// The world pass against the bare cost of filling its triangles. A stage of lit cubes
// and spheres on a ground (about 5,000 triangles facing the camera) on the software
// target headless runs use; the bare loop fills the same triangles, projected once
// beforehand, with one SDL_RenderGeometry call a frame on the same kind of target. The
// "ratio" counter is the pass's time over the bare loop's, measured in the same run.
#include <benchmark/benchmark.h>

#include <SDL_render.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench/bare_geometry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/offscreen_target.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/light.h"
#include "engine/world/mesh.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/primitives.h"
#include "engine/world/radix_sort.h"
#include "engine/world/world_pass.h"

// Every operator new of the process is counted (SDL's own mallocs are not), so the pass's
// frame can show it allocates nothing once its buffers have grown.
namespace {
std::atomic<std::int64_t> allocations{0};
}  // namespace

// Kept out of line: inlined, GCC would pair the malloc and free below with the callers' new and delete and warn.
__attribute__((noinline)) void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using eng::render::Color;
constexpr int kWidth = 540, kHeight = 960;
constexpr Color kSky{90, 150, 230, 255};

// The stage: a camera looking down at a field of 8 × 8 shapes, spheres and cubes in turn,
// every one of them in view.
struct Stage {
    Stage() {
        eng::Log::SetConsoleEnabled(false);
        auto& sun = eng::SceneObject::Create("Sun");
        sun.GetTransform().LookAt({0.3f, -1, 0.6f});
        sun.AddComponent<eng::world::Light>();
        auto& ground = Add(eng::world::primitives::Plane(), {0, 0, 0}, {60, 160, 60, 255}, false);
        ground.GetTransform().SetLocalScale(glm::vec3(2));
        ground.SetGround(true);
        std::mt19937 random(4);
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                const bool sphere = (row + col) % 2 == 0;
                const Color color{static_cast<std::uint8_t>(random() % 200 + 40),
                                  static_cast<std::uint8_t>(random() % 200 + 40),
                                  static_cast<std::uint8_t>(random() % 200 + 40), 255};
                auto& shape =
                    Add(sphere ? eng::world::primitives::Sphere() : eng::world::primitives::Cube(),
                        {-5.25f + 1.5f * static_cast<float>(col), 0.6f, -5.25f + 1.5f * static_cast<float>(row)}, color,
                        true);
                shape.GetTransform().SetLocalScale(glm::vec3(1.2f));
                shape.GetTransform().SetEulerAngles({0, 20.0f * static_cast<float>(row * 8 + col), 0});
            }
        }
        auto& eye = eng::SceneObject::Create("Camera");
        eye.GetTransform().SetPosition({0, 20, -24});
        eye.GetTransform().LookAt({0, 0, 0});
        camera = &eye.AddComponent<eng::world::Camera>();
        camera->SetFieldOfView(50);
        camera->SetBackgroundColor(kSky);
    }

    eng::world::MeshRenderer& Add(std::shared_ptr<const eng::world::Mesh> mesh, glm::vec3 at, Color color, bool lit) {
        auto& object = eng::SceneObject::Create(mesh->Name());
        object.GetTransform().SetPosition(at);
        auto material = std::make_shared<eng::world::Material>("Bench");
        material->SetColor(color);
        material->SetLit(lit);
        auto& renderer = object.AddComponent<eng::world::MeshRenderer>();
        renderer.SetSharedMesh(std::move(mesh));
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    std::vector<SDL_Vertex> Projected() const { return bench::ProjectedFrontFaces(*camera, {kWidth, kHeight}); }

    eng::Engine engine;
    eng::world::Camera* camera = nullptr;
};

void BareFrame(eng::render::Renderer& r, const std::vector<SDL_Vertex>& vertices) {
    bench::BareGeometryFrame(r, kSky, vertices);
}

void BM_WorldPassFrame(benchmark::State& state) {
    Stage stage;
    eng::render::OffscreenTarget target(kWidth, kHeight);
    eng::world::WorldPass pass;
    pass.Draw(target.GetRenderer());  // the buffers grow to the frame's size once
    const std::int64_t before = allocations.load();
    for (auto _ : state) pass.Draw(target.GetRenderer());
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["triangles"] = static_cast<double>(pass.LastStats().trianglesDrawn);
    state.counters["culled"] = static_cast<double>(pass.LastCulled());
}
BENCHMARK(BM_WorldPassFrame)->Unit(benchmark::kMillisecond);

void BM_BareGeometryFrame(benchmark::State& state) {
    Stage stage;
    eng::render::OffscreenTarget target(kWidth, kHeight);
    const auto vertices = stage.Projected();
    for (auto _ : state) BareFrame(target.GetRenderer(), vertices);
    state.counters["triangles"] = static_cast<double>(vertices.size() / 3);
}
BENCHMARK(BM_BareGeometryFrame)->Unit(benchmark::kMillisecond);

using bench::InTurn;

void BM_WorldPassOverBare(benchmark::State& state) {
    Stage stage;
    eng::render::OffscreenTarget passTarget(kWidth, kHeight), bareTarget(kWidth, kHeight);
    eng::world::WorldPass pass;
    const auto vertices = stage.Projected();
    InTurn(
        state, "pass", [&] { pass.Draw(passTarget.GetRenderer()); }, "bare",
        [&] { BareFrame(bareTarget.GetRenderer(), vertices); }, [](int) {});
    state.counters["pass_triangles"] = static_cast<double>(pass.LastStats().trianglesDrawn);
    state.counters["bare_triangles"] = static_cast<double>(vertices.size() / 3);
}
BENCHMARK(BM_WorldPassOverBare)->Unit(benchmark::kMillisecond);

// An overhead bar: a world canvas of 200 × 40 units (2 × 0.4 in the world) above a shape,
// turned like the camera, with a background, a fill and a label.
eng::SceneObject& OverheadBar(eng::SceneObject& parent, glm::vec3 at, const eng::world::Camera& camera) {
    auto& bar = eng::SceneObject::Create("Bar", &parent);
    bar.GetTransform().SetPosition(at);
    bar.GetTransform().SetRotation(camera.GetTransform().Rotation());
    auto& canvas = bar.AddComponent<eng::ui::Canvas>();
    canvas.SetRenderMode(eng::ui::RenderMode::WorldSpace);
    bar.AddComponent<eng::RectTransform>().SetSizeDelta({200, 40});
    const auto part = [&](const char* name, glm::vec2 anchorMax) -> eng::SceneObject& {
        auto& object = eng::SceneObject::Create(name, &bar);
        auto& rect = object.AddComponent<eng::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax(anchorMax);
        rect.SetSizeDelta({0, 0});
        return object;
    };
    part("Background", {1, 1}).AddComponent<eng::ui::Image>().SetColor({20, 20, 20, 200});
    part("Fill", {0.6f, 1}).AddComponent<eng::ui::Image>().SetColor({220, 40, 40, 255});
    auto& label = part("Name", {1, 1}).AddComponent<eng::ui::Label>();
    label.SetText("Fighter");
    label.SetFontSize(28);
    label.SetAlignment(eng::ui::TextAnchor::MiddleCenter);
    return bar;
}

// The stage's frame with six overhead bars against the same frame without them (the bars'
// parent switched off between the two, outside the timing).
void BM_WorldCanvasesOverNone(benchmark::State& state) {
    Stage stage;
    auto& bars = eng::SceneObject::Create("Bars");
    for (int i = 0; i < 6; ++i) OverheadBar(bars, {-4.5f + 1.8f * static_cast<float>(i), 2.2f, 0}, *stage.camera);
    eng::render::OffscreenTarget target(kWidth, kHeight);
    eng::world::WorldPass pass;
    pass.Draw(target.GetRenderer());  // pictures, texts and buffers made once
    const auto frame = [&] { pass.Draw(target.GetRenderer()); };
    InTurn(state, "with_bars", frame, "without", frame, [&](int i) { bars.SetActive(i == 1); });
}
BENCHMARK(BM_WorldCanvasesOverNone)->Unit(benchmark::kMillisecond);

// The stage's frame with six overhead bars that do not change (as between two hits) against
// the bare loop: their pictures are kept, so the bars cost six quads, not six redraws.
void BM_WorldPassWithSteadyBarsOverBare(benchmark::State& state) {
    Stage stage;
    auto& bars = eng::SceneObject::Create("Bars");
    for (int i = 0; i < 6; ++i) OverheadBar(bars, {-4.5f + 1.8f * static_cast<float>(i), 2.2f, 0}, *stage.camera);
    eng::render::OffscreenTarget passTarget(kWidth, kHeight), bareTarget(kWidth, kHeight);
    eng::world::WorldPass pass;
    pass.Draw(passTarget.GetRenderer());
    const std::size_t redrawsBefore = pass.CanvasPictures().Redraws();
    const auto vertices = stage.Projected();
    InTurn(
        state, "pass", [&] { pass.Draw(passTarget.GetRenderer()); }, "bare",
        [&] { BareFrame(bareTarget.GetRenderer(), vertices); }, [](int) {});
    state.counters["canvas_redraws"] =
        static_cast<double>(pass.CanvasPictures().Redraws() - redrawsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorldPassWithSteadyBarsOverBare)->Unit(benchmark::kMillisecond);

// The painter's sort alone: 5,000 triangle keys of 40 objects.
void BM_RadixSort5000(benchmark::State& state) {
    std::mt19937 random(2);
    std::uniform_real_distribution<float> depth(1, 40);
    std::vector<std::uint32_t> keys(5000), order, scratch;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = eng::world::PainterKey(static_cast<std::uint32_t>(i / 125), depth(random), 1, 40);
    }
    for (auto _ : state) {
        eng::world::RadixSort(keys, order, scratch);
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_RadixSort5000)->Unit(benchmark::kMicrosecond);

}  // namespace
