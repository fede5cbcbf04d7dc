// Cost of the UI on the headless driver's software target: a lobby-sized screen of
// forty graphics laid out, tapped and drawn each frame, against the same driver's
// frame with nothing but the background. The overlay is hidden in both, so the
// difference is the UI alone; layout and routing are measured apart, because pixel
// blending in the software renderer dwarfs them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/headless_driver.h"
#include "engine/render/renderer.h"
#include "engine/rx/unit.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace {
using eng::render::Color;
constexpr Color kBackground{24, 28, 44, 255};

// A child of `parent` at (x, y) from the parent's top-left, w × h, in 1080 × 1920 reference units.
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

eng::ui::Image& Panel(eng::SceneObject& parent, const std::string& name, float x, float y, float w, float h, Color c,
                      float radius = 0) {
    auto& image = Box(parent, name, x, y, w, h).AddComponent<eng::ui::Image>();
    image.SetColor(c);
    image.SetCornerRadius(radius);
    return image;
}

// Whether the lobby's labels wrap and shrink to fit their rectangles.
bool gFitLabels = false;

eng::ui::Label& Text(eng::SceneObject& parent, const std::string& text, float w, float h, float size, bool wrap = false) {
    auto& label = Box(parent, "Text", 0, 0, w, h).AddComponent<eng::ui::Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor({255, 255, 255, 255});
    label.SetAlignment(eng::ui::TextAnchor::MiddleCenter);
    label.SetWrap(wrap || gFitLabels);
    label.SetShrinkToFit(gFitLabels);
    label.SetMinFontSize(16);
    return label;
}

// Top panel, question card with two answers and a countdown bar, settings toggles, a
// grid of skin tiles and a play button: 40 graphics. Returns the play button.
eng::ui::Button& BuildLobby() {
    auto& canvas = eng::SceneObject::Create("Canvas");
    canvas.AddComponent<eng::ui::Canvas>();
    auto& scaler = canvas.AddComponent<eng::ui::CanvasScaler>();
    scaler.SetUiScaleMode(eng::ui::ScaleMode::ScaleWithScreenSize);
    canvas.AddComponent<eng::ui::CanvasGroup>();

    auto& top = Panel(canvas, "TopPanel", 0, 0, 1080, 160, {0, 0, 0, 140}).GameObject();
    Text(Panel(top, "Level", 40, 30, 300, 100, {60, 70, 110, 255}, 24).GameObject(), "Level 12", 300, 100, 48);
    Text(Panel(top, "Money", 740, 30, 300, 100, {60, 70, 110, 255}, 24).GameObject(), "1 250", 300, 100, 48);

    auto& card = Panel(canvas, "Question", 60, 300, 960, 700, {250, 250, 250, 235}, 40).GameObject();
    auto& question = Box(card, "QuestionText", 40, 40, 880, 260).AddComponent<eng::ui::Label>();
    question.SetText("Which planet of the solar system has the shortest day?");
    question.SetFontSize(52);
    question.SetWrap(true);
    question.SetShrinkToFit(gFitLabels);
    question.SetMinFontSize(16);
    for (int i = 0; i < 2; ++i) {
        auto& answer = Panel(card, "Answer" + std::to_string(i), 40 + i * 460.0f, 360, 420, 200, {70, 140, 230, 255}, 30);
        answer.GameObject().AddComponent<eng::ui::Button>();
        Text(answer.GameObject(), i == 0 ? "Jupiter" : "Mercury", 420, 200, 56);
    }
    auto& bar = Panel(card, "Countdown", 40, 610, 880, 40, {240, 180, 40, 255}, 20);
    bar.SetFillAmount(0.6f);

    for (int i = 0; i < 4; ++i) {
        auto& toggleImage = Panel(canvas, "Toggle" + std::to_string(i), 60 + i * 250.0f, 1060, 200, 100, {90, 90, 90, 255}, 50);
        auto& toggle = toggleImage.GameObject().AddComponent<eng::ui::Toggle>();
        toggle.SetCheckmark(&Panel(toggleImage.GameObject(), "Check", 110, 10, 80, 80, {80, 220, 120, 255}, 40));
        toggle.SetIsOn(i % 2 == 0);
    }
    for (int i = 0; i < 18; ++i) {
        Panel(canvas, "Tile" + std::to_string(i), 60 + (i % 6) * 165.0f, 1220 + (i / 6) * 165.0f, 145, 145,
              {static_cast<std::uint8_t>(40 + i * 15), 120, 160, 255}, 16);
    }
    auto& play = Panel(canvas, "Play", 240, 1720, 600, 180, {60, 200, 90, 255}, 60);
    Text(play.GameObject(), "PLAY", 600, 180, 72);
    return play.GameObject().AddComponent<eng::ui::Button>();
}

std::size_t GraphicsOnScreen() {
    eng::ui::DrawList list;
    list.Build({540, 960});
    return list.Elements().size();
}

// A finger down on the play button, sliding over the question card and back, and up:
// four events, one click.
void PushTapAndSlide(eng::InputQueue& input) {
    eng::PointerEvent e;
    e.source = eng::PointerSource::Touch;
    e.pointerId = 1;
    e.position = {270, 900};
    e.phase = eng::PointerPhase::Down;
    input.Push(e);
    e.phase = eng::PointerPhase::Move;
    e.position = {270, 400};
    input.Push(e);
    e.position = {270, 900};
    input.Push(e);
    e.phase = eng::PointerPhase::Up;
    input.Push(e);
}

eng::HeadlessConfig Screen() { return {}; }  // 540 × 960, the game's half-size reference

// The headless driver drawing the background and the UI each frame, without the overlay.
struct DrawnUi {
    DrawnUi() {
        driver.Overlay().SetVisible(false);
        driver.SetDrawHook([this](eng::render::Renderer& r) {
            r.Clear(kBackground);
            ui.Draw(r);
        });
    }
    eng::HeadlessDriver driver{Screen()};
    eng::ui::UiSystem ui{driver};
};

void BM_UiFrame(benchmark::State& state) {
    DrawnUi screen;
    eng::HeadlessDriver& driver = screen.driver;
    std::int64_t clicks = 0;
    auto counting = BuildLobby().OnClick().Subscribe([&clicks](const eng::rx::Unit&) { ++clicks; });
    for (auto _ : state) {
        PushTapAndSlide(driver.Input());
        driver.Step();
    }
    counting.Dispose();
    if (clicks != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("the play button missed taps");
    state.counters["graphics"] = static_cast<double>(GraphicsOnScreen());
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// The same frame with every label wrapping and shrinking to fit: the fitted size is kept
// from frame to frame, so this should cost what BM_UiFrame does.
void BM_UiFrameFittedLabels(benchmark::State& state) {
    gFitLabels = true;
    BM_UiFrame(state);
    gFitLabels = false;
}
BENCHMARK(BM_UiFrameFittedLabels)->Unit(benchmark::kMicrosecond);

// A status line whose text changes every frame (the worst case: each change fits anew,
// measuring the text at several sizes) over the plain background.
void BM_UiFrameRefittingStatus(benchmark::State& state) {
    DrawnUi screen;
    auto& canvas = eng::SceneObject::Create("Canvas");
    canvas.AddComponent<eng::ui::Canvas>();
    canvas.AddComponent<eng::ui::CanvasScaler>().SetUiScaleMode(eng::ui::ScaleMode::ScaleWithScreenSize);
    auto& status = Box(canvas, "Status", 60, 1560, 960, 290).AddComponent<eng::ui::Label>();
    status.SetFontSize(46);
    status.SetWrap(true);
    status.SetShrinkToFit(state.range(0) != 0);
    status.SetMinFontSize(22);
    std::int64_t n = 0;
    for (auto _ : state) {
        status.SetText("Something went wrong. content/scenes/Game.json: objects[" + std::to_string(n++ % 1000) +
                       "].components[1].fields.speed: expected a number, found \"fast\"");
        screen.driver.Step();
    }
}
BENCHMARK(BM_UiFrameRefittingStatus)->Arg(0)->Arg(1)->ArgNames({"shrink"})->Unit(benchmark::kMicrosecond);

// Routing alone: a tap and a slide, each event hit-tested against the laid-out screen.
void BM_UiPointerRouting(benchmark::State& state) {
    eng::HeadlessDriver driver(Screen());
    eng::ui::UiSystem ui(driver);
    std::int64_t clicks = 0;
    auto counting = BuildLobby().OnClick().Subscribe([&clicks](const eng::rx::Unit&) { ++clicks; });
    for (auto _ : state) {
        PushTapAndSlide(driver.Input());
        driver.Input().Dispatch();  // the input step of a frame, without the frame
    }
    counting.Dispose();
    if (clicks != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("the play button missed taps");
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_UiPointerRouting)->Unit(benchmark::kMicrosecond);

void BM_UiEmptyFrame(benchmark::State& state) {
    eng::HeadlessDriver driver(Screen());
    driver.Overlay().SetVisible(false);
    driver.SetDrawHook([](eng::render::Renderer& r) { r.Clear(kBackground); });
    for (auto _ : state) driver.Step();
}
BENCHMARK(BM_UiEmptyFrame)->Unit(benchmark::kMicrosecond);

// Layout alone: what each pointer event and each render pass pays before touching pixels.
void BM_UiLayout(benchmark::State& state) {
    eng::HeadlessDriver driver(Screen());
    BuildLobby();
    eng::ui::DrawList list;
    for (auto _ : state) {
        list.Build({540, 960});
        benchmark::DoNotOptimize(list.Elements().data());
    }
    state.counters["graphics"] = static_cast<double>(GraphicsOnScreen());
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
