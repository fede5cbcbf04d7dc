// Cost of the developer console on the headless driver's software target: a frame with the
// console closed and one with it open (one page of a dozen widgets, the pointer moving over
// the game), against the same driver's frame drawing only the background. The overlay is
// hidden in all three. The closed console should cost nothing a frame can measure.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/devconsole/dev_console.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/input_event.h"
#include "engine/render/renderer.h"

namespace {
constexpr eng::render::Color kBackground{24, 28, 44, 255};

enum class Console { None, Closed, Open };

void BM_DevConsoleFrame(benchmark::State& state) {
    const auto mode = static_cast<Console>(state.range(0));
    eng::HeadlessDriver driver{eng::HeadlessConfig{}};
    driver.Overlay().SetVisible(false);
    std::unique_ptr<eng::devconsole::DevConsole> console;
    eng::rx::Disposable page;
    if (mode != Console::None) {
        console = eng::devconsole::CreateDevConsole(driver.Input(), driver.GetRenderer());
        if (!console) {
            state.SkipWithError("this build has no developer console");
            return;
        }
        page = console->AddPage("Bench", [](eng::devconsole::ConsoleUi& ui) {
            if (ui.Section("Level and data", true)) {
                ui.Text("Level number 12, money 1250");
                for (int i = 0; i < 10; ++i) ui.Button(i % 2 == 0 ? "Previous level" : "Next level");
            }
        });
        console->SetOpen(mode == Console::Open);
    }
    driver.SetDrawHook([&](eng::render::Renderer& r) {
        r.Clear(kBackground);
        if (console) console->Draw(r);
    });
    float x = 0;
    for (auto _ : state) {
        eng::PointerEvent move;
        move.position = {300 + x, 700};
        x = x > 100 ? 0 : x + 1;
        driver.Input().Push(move);
        driver.Step();
    }
}
BENCHMARK(BM_DevConsoleFrame)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"none0_closed1_open2"})->Unit(benchmark::kMicrosecond);

}  // namespace
