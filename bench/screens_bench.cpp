// The screens around a level in the whole booted game, headless (540 × 960, the software
// target screenshots use), each set against a bare baseline measured in the same run: a
// headless driver of the same size whose frame only clears the picture.
//   BM_LobbyShownAfterStart   the game made and booted until the lobby is on top and the
//                             fade is gone: frames and ms, over as many bare frames
//   BM_ScreenFrameOverEmpty   one frame with the lobby, or the collection, open
//   BM_CollectionOpen         a tap on the lobby's collection button until the collection
//                             is built and its open animation done, over as many bare frames
//   BM_Lottery                a purchase's lottery and reveal, frame for frame against the
//                             collection standing open
// "ratio" is the measured time over the bare one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/boot.h"
#include "app/game.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/log.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/input_event.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/object_path.h"
#include "engine/ui/rect_transform.h"
#include "gui/canvases/static_canvas.h"
#include "gui/i_gui_manager.h"
#include "screens/collection_screen.h"
#include "screens/lobby_screen.h"

namespace {

using Clock = std::chrono::steady_clock;
using Nimbrel::HyperCasualTemplate::Gui::CollectionScreen;
using Nimbrel::HyperCasualTemplate::Gui::LobbyScreen;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Milliseconds of `frames` frames of a driver that only clears: the bare baseline.
double BareMs(std::int64_t frames) {
    eng::HeadlessDriver driver;
    driver.Overlay().SetVisible(false);
    driver.SetDrawHook([](eng::render::Renderer& r) { r.Clear(duelwise::Game::kBackground); });
    driver.Step();
    const auto t0 = Clock::now();
    for (std::int64_t i = 0; i < frames; ++i) driver.Step();
    return Ms(Clock::now() - t0);
}

// The game booted on a fresh data folder of its own; the global containers are emptied
// and the folder removed after it.
class BootedGame {
public:
    BootedGame()
        : _dataDir(std::filesystem::temp_directory_path() / ("duelwise-screens-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_dataDir);
        driver = std::make_unique<eng::HeadlessDriver>();
        driver->Overlay().SetVisible(false);
        game = std::make_unique<duelwise::Game>(*driver, duelwise::GamePaths{_dataDir, DW_CONTENT_DIR, true});
        game->Boot(duelwise::BootStartup);
    }
    ~BootedGame() {
        game.reset();
        Nimbrel::HyperCasualTemplate::App::Common().Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
        driver.reset();
        std::filesystem::remove_all(_dataDir);
    }

    // Steps until `done` holds, at most `limit` frames; the frames run, or -1 when it never held.
    std::int64_t Until(const std::function<bool()>& done, std::int64_t limit = 1200) {
        for (std::int64_t n = 0; n <= limit; ++n) {
            if (done()) return n;
            driver->Step();
        }
        return -1;
    }
    Nimbrel::Gui::IGuiManager* Gui() {
        auto gui = Corvane::Common::Modules::Modules::All().Resolve<Nimbrel::Gui::CGUI>();
        return gui ? gui->GuiManager.Value() : nullptr;
    }
    bool LobbyReady() {
        auto* gui = Gui();
        auto* lobby = gui != nullptr ? gui->TryGet<LobbyScreen>() : nullptr;
        auto* fade = Nimbrel::Gui::Canvases::StaticCanvas::Instance() != nullptr
                         ? Nimbrel::Gui::Canvases::StaticCanvas::Instance()->FadeCanvasGroup()
                         : nullptr;
        return lobby != nullptr && !gui->ModalWindowOpened() && !lobby->IsHidden() && fade != nullptr &&
               fade->Alpha() == 0.0f;
    }
    // The collection on top, built, its open animation over.
    bool CollectionReady() {
        auto* gui = Gui();
        auto* screen = gui != nullptr ? gui->TryGet<CollectionScreen>() : nullptr;
        auto* group = screen != nullptr ? screen->GameObject().GetComponent<eng::ui::CanvasGroup>() : nullptr;
        return screen != nullptr && gui->GetStackLast() == screen && screen->IsCreated() && group != nullptr &&
               group->Alpha() == 1.0f;
    }
    CollectionScreen* Collection() { return Gui() != nullptr ? Gui()->TryGet<CollectionScreen>() : nullptr; }
    void Tap(eng::SceneObject& root, const std::string& path) {
        auto* object = eng::ui::FindByPath(root, path);
        if (object == nullptr) return;
        const auto r = object->GetComponent<eng::RectTransform>()->ScreenRect();
        for (const auto phase : {eng::PointerPhase::Down, eng::PointerPhase::Up}) {
            eng::PointerEvent e;
            e.source = eng::PointerSource::Touch;
            e.phase = phase;
            e.pressed = phase == eng::PointerPhase::Down;
            e.position = {static_cast<float>(r.x) + static_cast<float>(r.w) / 2,
                          static_cast<float>(r.y) + static_cast<float>(r.h) / 2};
            driver->Input().Push(e);
        }
    }
    void OpenCollection() { Tap(Gui()->TryGet<LobbyScreen>()->GameObject(), "CollectionButton"); }
    std::shared_ptr<Nimbrel::HyperCasualTemplate::Managers::CData> Data() {
        return Nimbrel::HyperCasualTemplate::App::Common().Resolve<Nimbrel::HyperCasualTemplate::Managers::CData>();
    }

    std::unique_ptr<eng::HeadlessDriver> driver;
    std::unique_ptr<duelwise::Game> game;

private:
    std::filesystem::path _dataDir;
};

void BM_LobbyShownAfterStart(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    Clock::duration total{};
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        BootedGame run;
        frames = run.Until([&] { return run.LobbyReady(); });
        total += Clock::now() - t0;
        if (frames < 0) {
            state.SkipWithError("the lobby never showed");
            break;
        }
    }
    const double n = static_cast<double>(state.iterations());
    const double bare = BareMs(frames);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["lobby_ms"] = Ms(total) / n;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = Ms(total) / n / bare;
    eng::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_LobbyShownAfterStart)->Unit(benchmark::kMillisecond)->Iterations(3);

// state.range(0): 0 the lobby, 1 the collection.
void BM_ScreenFrameOverEmpty(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    const bool collection = state.range(0) == 1;
    std::int64_t frames = 0;
    Clock::duration total{};
    {
        BootedGame run;
        if (run.Until([&] { return run.LobbyReady(); }) < 0) {
            state.SkipWithError("the lobby never showed");
            return;
        }
        if (collection) {
            run.OpenCollection();
            if (run.Until([&] { return run.CollectionReady(); }) < 0) {
                state.SkipWithError("the collection never opened");
                return;
            }
        }
        run.Until([] { return false; }, 30);  // settled: pictures and glyphs made
        for (auto _ : state) {
            const auto t0 = Clock::now();
            run.driver->Step();
            total += Clock::now() - t0;
            ++frames;
        }
    }
    const double screen = Ms(total) / static_cast<double>(frames);
    const double bare = BareMs(frames) / static_cast<double>(frames);
    state.SetLabel(collection ? "collection" : "lobby");
    state.counters["screen_ms"] = screen;
    state.counters["empty_ms"] = bare;
    state.counters["ratio"] = screen / bare;
    eng::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_ScreenFrameOverEmpty)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CollectionOpen(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    Clock::duration total{}, first{};
    std::int64_t frames = 0, firstFrames = 0;
    bool isFirst = true;
    {
        BootedGame run;
        if (run.Until([&] { return run.LobbyReady(); }) < 0) {
            state.SkipWithError("the lobby never showed");
            return;
        }
        for (auto _ : state) {
            const auto t0 = Clock::now();
            run.OpenCollection();
            const auto n = run.Until([&] { return run.CollectionReady(); });
            const auto took = Clock::now() - t0;
            if (n < 0) {
                state.SkipWithError("the collection never opened");
                break;
            }
            total += took;
            frames += n;
            if (isFirst) {  // kept apart: anything made on the first open shows here
                first = took;
                firstFrames = n;
                isFirst = false;
            }
            state.PauseTiming();
            run.Tap(run.Collection()->GameObject(), "Close");
            run.Until([&] { return run.LobbyReady(); });
            state.ResumeTiming();
        }
    }  // the game goes before the bare driver comes
    const double n = static_cast<double>(state.iterations());
    const double bare = BareMs(frames) / n;
    state.counters["frames"] = static_cast<double>(frames) / n;
    state.counters["open_ms"] = Ms(total) / n;
    state.counters["first_frames"] = static_cast<double>(firstFrames);
    state.counters["first_open_ms"] = Ms(first);
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = Ms(total) / n / bare;
    eng::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_CollectionOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Lottery(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    Clock::duration lottery{}, idle{};
    std::int64_t frames = 0;
    {
        BootedGame run;
        if (run.Until([&] { return run.LobbyReady(); }) < 0) {
            state.SkipWithError("the lobby never showed");
            return;
        }
        run.Data()->Money = 1'000'000;
        run.OpenCollection();
        if (run.Until([&] { return run.CollectionReady(); }) < 0) {
            state.SkipWithError("the collection never opened");
            return;
        }
        for (auto _ : state) {
            auto* screen = run.Collection();
            const auto t0 = Clock::now();
            run.Tap(screen->GameObject(), "Buy");
            run.driver->Step();
            if (!screen->LotteryRunning()) {
                state.SkipWithError("no lottery: fewer than two skins of the page are locked");
                break;
            }
            const auto n = run.Until([&] { return !screen->LotteryRunning(); }) + 1;
            lottery += Clock::now() - t0;
            frames += n;
            const auto t1 = Clock::now();  // as many frames of the collection standing open
            for (std::int64_t i = 0; i < n; ++i) run.driver->Step();
            idle += Clock::now() - t1;
        }
    }  // the game goes before the bare driver comes
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / n;
    state.counters["lottery_ms"] = Ms(lottery) / n;
    state.counters["idle_ms"] = Ms(idle) / n;
    state.counters["ratio"] = Ms(lottery) / Ms(idle);
    state.counters["bare_ms"] = BareMs(frames) / n;
    eng::Log::SetConsoleEnabled(true);
}
// Page 0 has seven skins to buy; the lottery runs while two or more are locked.
BENCHMARK(BM_Lottery)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
