// Cost of a scroll view per frame on the headless driver: three pages of nine tiles in a
// masked, paged view, at rest and while snapping between pages, against the same tiles
// laid flat in a plain panel (what the view itself costs) and the bare frame with nothing
// but the background. Compare the times of one run: BM_ScrollTilesFlat is the baseline
// of the view's own cost, BM_ScrollBareFrame that of the UI altogether.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/headless_driver.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"

namespace {
constexpr eng::render::Color kBackground{24, 28, 44, 255};

eng::SceneObject& Box(eng::SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    auto& object = eng::SceneObject::Create(name, &parent);
    auto& rect = object.AddComponent<eng::RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({x, -y});
    rect.SetSizeDelta({w, h});
    return object;
}

eng::SceneObject& Canvas() {
    auto& canvas = eng::SceneObject::Create("Canvas");
    canvas.AddComponent<eng::ui::Canvas>();
    canvas.AddComponent<eng::ui::CanvasScaler>().SetUiScaleMode(eng::ui::ScaleMode::ScaleWithScreenSize);
    return canvas;
}

// A page of nine rounded tiles with a picture-sized inner panel each, in a grid.
void Page(eng::SceneObject& parent, int index) {
    auto& page = Box(parent, "Page" + std::to_string(index), 0, 0, 1020, 1100);
    auto& grid = page.AddComponent<eng::ui::GridLayoutGroup>();
    grid.SetCellSize({300, 340});
    grid.SetSpacing({36, 40});
    grid.SetColumns(3);
    for (int i = 0; i < 9; ++i) {
        auto& tile = Box(page, "Tile", 0, 0, 300, 340);
        auto& card = tile.AddComponent<eng::ui::Image>();
        card.SetColor({107, 79, 208, 255});
        card.SetCornerRadius(40);
        auto& inner = Box(tile, "Preview", 22, 22, 256, 256).AddComponent<eng::ui::Image>();
        inner.SetColor({79, 163, 232, 255});
    }
}

// The paged view of three pages; returns it.
eng::ui::ScrollView& BuildScroller() {
    auto& canvas = Canvas();
    auto& view = Box(canvas, "Viewport", 30, 420, 1020, 1100);
    view.AddComponent<eng::ui::Image>().SetColor({0, 0, 0, 0});
    view.AddComponent<eng::ui::RectMask>();
    auto& scroller = view.AddComponent<eng::ui::ScrollView>();
    auto& content = Box(view, "Content", 0, 0, 1020, 1100);
    for (int p = 0; p < 3; ++p) Page(content, p);
    scroller.SetVertical(false);
    scroller.SetPaged(true);
    scroller.RefreshLayout();
    return scroller;
}

void Frame(eng::HeadlessDriver& driver) {
    driver.Overlay().SetVisible(false);
    driver.SetDrawHook([](eng::render::Renderer& r) { r.Clear(kBackground); });
}

void BM_ScrollBareFrame(benchmark::State& state) {
    eng::HeadlessDriver driver;
    Frame(driver);
    for (auto _ : state) driver.Step();
}
BENCHMARK(BM_ScrollBareFrame)->Unit(benchmark::kMicrosecond);

// The first page's nine tiles drawn as they are in the view, with no view around them.
void BM_ScrollTilesFlat(benchmark::State& state) {
    eng::HeadlessDriver driver;
    eng::ui::UiSystem ui(driver);
    Frame(driver);
    driver.SetDrawHook([&](eng::render::Renderer& r) {
        r.Clear(kBackground);
        ui.Draw(r);
    });
    auto& panel = Box(Canvas(), "Panel", 30, 420, 1020, 1100);
    Page(panel, 0);
    for (auto _ : state) driver.Step();
}
BENCHMARK(BM_ScrollTilesFlat)->Unit(benchmark::kMicrosecond);

// Arg 0: at rest on a page (two pages off the view, clipped away); 1: a snap to the
// other end starts every 30 frames, so the view is mostly moving.
void BM_ScrollViewFrame(benchmark::State& state) {
    eng::HeadlessDriver driver;
    eng::ui::UiSystem ui(driver);
    Frame(driver);
    driver.SetDrawHook([&](eng::render::Renderer& r) {
        r.Clear(kBackground);
        ui.Draw(r);
    });
    auto& scroller = BuildScroller();
    const bool moving = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        if (moving && frame++ % 30 == 0) scroller.GoToPage(scroller.CurrentPage() == 0 ? 2 : 0);
        driver.Step();
    }
}
BENCHMARK(BM_ScrollViewFrame)->Arg(0)->Arg(1)->ArgNames({"moving"})->Unit(benchmark::kMicrosecond);

}  // namespace
