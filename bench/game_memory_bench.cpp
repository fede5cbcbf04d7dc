// Peak memory over ten levels, through the game's own flow: the whole game booted headless
// on a fresh data folder (every real manager, the game scene, the lobby), then the game
// manager's LoadNextLevel ten times, each waited for until the new level's fighters stand
// in it (levels 2 to 11). The figures are the process's resident memory: before the game
// boots, its baseline once the lobby is up,
// the peak over the ten levels (the kernel's high-water mark, reset after start-up), and,
// over ten more levels on the same templates, how much it still grows per level with the
// count of objects in the scene (a leak shows there first).
// It measures the process, so it must run alone in it:
//   build/bench/duelwise_bench --benchmark_filter=GameTenLevels  (or bench/gameplay_bench.sh)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/game.h"
#include "app/log_listener.h"
#include "bench/level_stage.h"
#include "contracts/gameplay/c_game.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/platform/headless_driver.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/render/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace Play = Nimbrel::HyperCasualTemplate;

constexpr int kLevels = 10;
constexpr int kFrameLimit = 900;  // 15 s of game time: far past any start-up or level load

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), in MB; -1 when it is not there.
double StatusMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return -1;
}

// Starts the high-water mark again from the current resident size (Linux 4.0 on).
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// The game booted as the executable boots it headless; the global containers are left
// empty after it.
class GameRun {
public:
    explicit GameRun(const fs::path& dataDir) : game(driver, {dataDir, bench::ContentFolder(), true}) {
        game.Boot(duelwise::BootStartup);
    }
    ~GameRun() {
        Play::App::Common().Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
    }
    // Steps until `done` holds; throws naming `what` when it does not within kFrameLimit.
    void StepUntil(const std::function<bool()>& done, const std::string& what) {
        for (int i = 0; i < kFrameLimit; ++i) {
            if (done()) return;
            driver.Step();
        }
        throw std::runtime_error(what + " did not happen within " + std::to_string(kFrameLimit) + " frames");
    }
    std::size_t Objects() {
        std::size_t n = 0;
        for (auto* root : driver.GetEngine().AllRoots()) n += bench::CountObjects(*root);
        return n;
    }

    eng::HeadlessDriver driver;
    duelwise::Game game;
};

// Whether a level other than `old` is current, with its fighters entered in it.
bool LevelStanding(const Play::CGame& game, const Play::LevelInfo* old) {
    const Play::LevelInfo* level = game.CurrentLevel.Value();
    return level != nullptr && level != old && bench::FightersEntered(*level);
}

void BM_GameTenLevelsPeakMemory(benchmark::State& state) {
    // The game's own listener, as the executable shows its log; the boot's capture
    // switches the engine's console logger off.
    std::optional<duelwise::LogListener> log;
    if (std::getenv("DW_BENCH_LOG") != nullptr) log.emplace(duelwise::LogLevel::Warning, std::cerr);
    dwtest::TempDir data;  // the save store, removed after
    for (auto _ : state) {
        const double bare = StatusMb("VmRSS");  // the benchmark binary, before the game
        GameRun run(data.Path());
        std::shared_ptr<Play::CGame> game;
        run.StepUntil(
            [&] {
                game = Play::App::Common().Resolve<Play::CGame>();
                return game != nullptr && eng::SceneManager::GetSceneByName(duelwise::kLoadingScene) == nullptr;
            },
            "the start-up into the lobby");
        for (int i = 0; i < 90; ++i) run.driver.Step();  // the lobby's fade in, and a moment in it
        const double startup = StatusMb("VmRSS");
        const double startupPeak = StatusMb("VmHWM");
        const bool peakReset = ResetPeak();
        std::vector<double> rss;
        std::vector<std::size_t> objects;
        for (int level = 1; level <= 2 * kLevels; ++level) {
            const Play::LevelInfo* old = game->CurrentLevel.Value();
            game->LoadNextLevel.Execute();
            run.StepUntil([&] { return LevelStanding(*game, old); }, "level " + std::to_string(level) + "'s load");
            for (int i = 0; i < 70; ++i) run.driver.Step();  // the lobby's fade back in
            rss.push_back(StatusMb("VmRSS"));
            objects.push_back(run.Objects());
            if (level == kLevels) {
                state.counters["peak_mb"] = StatusMb("VmHWM");
                state.counters["rss_level10_mb"] = rss.back();
                state.counters["objects_level10"] = static_cast<double>(objects.back());
            }
        }
        state.counters["bare_mb"] = bare;
        state.counters["startup_mb"] = startup;
        state.counters["startup_peak_mb"] = startupPeak;
        state.counters["ratio"] = state.counters["peak_mb"] / startup;
        state.counters["rss_level20_mb"] = rss.back();
        state.counters["objects_level20"] = static_cast<double>(objects.back());
        state.counters["growth_mb_per_level"] = (rss.back() - rss[kLevels - 1]) / kLevels;
        if (!peakReset) state.SetLabel("peak includes the start-up: /proc/self/clear_refs refused the reset");
        for (std::size_t i = 0; i < rss.size(); ++i) {
            std::fprintf(stderr, "level %2zu: %.1f MB resident, %zu objects\n", i + 1, rss[i], objects[i]);
        }
    }
}
BENCHMARK(BM_GameTenLevelsPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
