// Cost of the GUI manager's busiest path: a dialog shown over a screen, which hides the
// screen, takes the backdrop from the pool, places and sorts both, and then its close,
// which gives both back and brings the screen back with its open replayed. The
// controllers do not animate, so one iteration is the whole show and close.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "gui/gui_manager.h"
#include "tests/gui/support/gui_scene.h"

namespace {

using guitest::LobbyScreen;
using guitest::RateUsDialog;
using Nimbrel::Gui::DisplayMode;

void BM_ShowAndCloseDialogOverScreen(benchmark::State& state) {
    // Every show and close writes a line to the engine log; the console would time printing.
    const bool console = eng::Log::ConsoleEnabled();
    eng::Log::SetConsoleEnabled(false);
    {
        eng::Engine engine;
        guitest::GuiSceneOf<Nimbrel::Gui::GuiManager> scene;
        scene.Register<LobbyScreen>();
        scene.Register<RateUsDialog>();
        Nimbrel::Gui::GuiManager& manager = *scene.manager;
        manager.Show<LobbyScreen>(DisplayMode::Screen);

        for (auto _ : state) {
            auto& dialog = manager.Show<RateUsDialog>(DisplayMode::DialogHideScreen);
            benchmark::DoNotOptimize(manager.ModalObject());
            manager.Close(dialog);
        }
        if (manager.Stack().size() != 1 || manager.ModalObject() != nullptr || scene.pool.Spawned().size() != 1) {
            state.SkipWithError("the dialog or the backdrop stayed open");
        }
    }
    eng::Log::SetConsoleEnabled(console);
}
BENCHMARK(BM_ShowAndCloseDialogOverScreen);

}  // namespace
