// The gameplay's cost on the shipped content (bench/level_stage.h: the level's templates,
// fighters and pool as the game makes them, headless): a fight frame with ragdolls against
// an empty frame of the same engine, and a level's load against an empty template's. Each
// pair is timed in turn in one process, so the ratio holds when the machine's speed
// drifts; bench/gameplay_bench.sh runs each benchmark as a process of its own, several
// times, and prints the medians.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/level_stage.h"
#include "contracts/gameplay/level_info.h"
#include "engine/animator/animator.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "gameplay/animation_events/animation_info.h"
#include "gameplay/animation_events/character_effects.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/characters/player_info.h"

namespace {

namespace Play = Nimbrel::HyperCasualTemplate;

// The wall and CPU time of one call; the CPU time is this thread's, so other processes'
// load shows in the wall time only.
struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
};

double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class F>
Sample Time(F f) {
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuMs();
    f();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
            ThreadCpuMs() - cpu};
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Sets "<name>_ms" and "<name>_cpu_ms", the medians of `samples`.
void Report(benchmark::State& state, const std::string& name, const std::vector<Sample>& samples) {
    std::vector<double> wall, cpu;
    for (const auto& s : samples) {
        wall.push_back(s.wallMs);
        cpu.push_back(s.cpuMs);
    }
    state.counters[name + "_ms"] = Median(wall);
    state.counters[name + "_cpu_ms"] = Median(cpu);
}

// "ratio" and "cpu_ratio": the medians of `over` against those of `base`.
void ReportRatio(benchmark::State& state, const std::string& over, const std::string& base) {
    state.counters["ratio"] = state.counters[over + "_ms"] / state.counters[base + "_ms"];
    state.counters["cpu_ratio"] = state.counters[over + "_cpu_ms"] / state.counters[base + "_cpu_ms"];
}

// ---- A fight frame with ragdolls ----------------------------------------------------

constexpr const char* kFightLevel = "levels/Level12";  // the most fighters: the player, five enemies, the boss
constexpr int kKnockedOut = 3;                         // enemies lying as ragdolls
constexpr int kSettleFrames = 30;  // the fighters' start (CharactersInfo waits 0.2 s) and their idle
constexpr int kTimedFrames = 60;   // the first second of the falls: the ragdolls are moving

// The player at walking point `index`, facing the enemy met there, the camera rig
// following it: the frame a fight shows.
void WalkToPoint(const eng::SceneObject& level, eng::SceneObject& player, int index) {
    const auto* info = level.GetComponent<Play::LevelInfo>();
    if (info == nullptr || index >= static_cast<int>(info->levelPointPositions.size())) return;
    if (const eng::Transform* point = info->levelPointPositions[static_cast<std::size_t>(index)]) {
        player.GetTransform().SetPosition(point->Position());
    }
}

// Every fighter's overhead bar shown, part empty, as in a fight.
void ShowBars(const std::vector<eng::SceneObject*>& fighters) {
    for (auto* fighter : fighters) {
        eng::SceneObject* bar = nullptr;
        eng::ui::Image* fill = nullptr;
        if (auto* enemy = fighter->GetComponent<Play::CharactersInfo>()) {
            bar = enemy->canvasBar;
            fill = enemy->lineHpBar;
        } else if (auto* player = fighter->GetComponent<Play::PlayerInfo>()) {
            bar = player->canvasBar;
            fill = player->lineHpBar;
        }
        if (bar != nullptr) bar->SetActive(true);
        if (fill != nullptr) fill->SetFillAmount(0.66f);
    }
}

// The game's death of an enemy (SCharacterControlls' fighting session): stars, the
// animator stopped, the hat thrown off, the ragdoll with its push. Returns whether the
// enemy has the parts for it.
bool KnockOut(Play::CharactersInfo& enemy) {
    if (enemy.anim == nullptr) return false;
    auto* events = enemy.anim->GameObject().GetComponent<Play::AnimationInfo>();
    if (events == nullptr) return false;
    if (auto* effects = enemy.GameObject().GetComponentInChildren<Play::CharacterEffects>()) effects->ShowStars();
    enemy.Die();
    enemy.HeadExplode();
    events->RagdollEvent();
    enemy.isLive = false;
    return true;
}

// Each iteration: empty frames (no level, the world rig inactive: the engine and the passes
// with nothing to do), then the level with its fighters and bars, the player at the third
// enemy and the first three enemies knocked out at once (the game fells one at a time, so
// this frame is the heavier), then it is put away as the game does between levels. "fight_draw_ms" is the passes' share
// of a fight frame, "fight_update_ms" the rest; "objects_growth" the objects the later put-aways left beyond the
// first's.
void BM_GameplayFightFrameOverEmpty(benchmark::State& state) {
    bench::LevelStage stage;
    std::vector<Sample> empty, fight;
    std::vector<double> fightDraw, fightUpdate;
    std::vector<std::size_t> objects;  // after each level is put away
    int knockedOut = 0, fighters = 0;
    std::size_t triangles = 0;
    for (auto _ : state) {
        stage.rig->SetActive(false);
        stage.driver.Step();
        for (int i = 0; i < kTimedFrames; ++i) empty.push_back(Time([&] { stage.driver.Step(); }));
        stage.rig->SetActive(true);
        stage.Load(kFightLevel);
        const std::vector<eng::SceneObject*> spawned = stage.Fighters();
        fighters = static_cast<int>(spawned.size());
        WalkToPoint(*stage.level, *spawned[0], kKnockedOut - 1);  // the player spawns first
        for (int i = 0; i < kSettleFrames; ++i) stage.driver.Step();
        ShowBars(spawned);
        std::vector<Play::CharactersInfo*> fallen;
        for (auto* fighter : spawned) {
            auto* enemy = fighter->GetComponent<Play::CharactersInfo>();
            if (enemy != nullptr && !enemy->isBoss && static_cast<int>(fallen.size()) < kKnockedOut &&
                KnockOut(*enemy)) {
                fallen.push_back(enemy);
            }
        }
        knockedOut = static_cast<int>(fallen.size());
        for (int i = 0; i < kTimedFrames; ++i) {
            fight.push_back(Time([&] { stage.driver.Step(); }));
            fightDraw.push_back(stage.lastDrawMs);
            fightUpdate.push_back(fight.back().wallMs - stage.lastDrawMs);
        }
        triangles = stage.world.LastStats().trianglesDrawn;
        for (auto* enemy : fallen) enemy->ResetHead();  // as MGame::OnLevelCompleted, before the despawn
        stage.Unload();
        objects.push_back(stage.Objects());
    }
    if (knockedOut < kKnockedOut) {
        state.SkipWithError(("only " + std::to_string(knockedOut) + " enemies of " + kFightLevel +
                             " could fall as ragdolls: a fighter template lost its AnimationInfo or animator")
                                .c_str());
        return;
    }
    Report(state, "fight", fight);
    Report(state, "empty", empty);
    ReportRatio(state, "fight", "empty");
    state.counters["fight_draw_ms"] = Median(fightDraw);
    state.counters["fight_update_ms"] = Median(fightUpdate);
    // A fight put away leaves nothing behind: the heads back on, the fighters pooled.
    state.counters["objects_growth"] = static_cast<double>(objects.back()) - static_cast<double>(objects.front());
    state.counters["fighters"] = fighters;
    state.counters["ragdolls"] = knockedOut;
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_GameplayFightFrameOverEmpty)->Iterations(8)->Unit(benchmark::kMillisecond);

// ---- A level's load -----------------------------------------------------------------

constexpr const char* kEmptyLevel = "levels/BenchEmptyLevel";  // a root with a LevelInfo and nothing else

// Each iteration loads the level as MGame::LoadLevel does, then the empty template, each
// put away after. "level": the template made under the App, its spawn points taking their
// fighters from the pool (they do so as they are made), against "empty", the empty
// template made. "entered": also the frames until every fighter is entered in the level
// (a tenth of a second of game time), against the empty template and as many frames. The
// first load makes the pool's fighters (the "cold" figures, once a process); the rest
// reuse them, as every later level does. The templates are read beforehand, as the boot
// does.
void BM_GameplayLevelLoadOverEmpty(benchmark::State& state) {
    bench::LevelStage stage;
    stage.rig->SetActive(false);  // the load, not the drawing of what it made
    eng::Templates::UnregisterBuilder(kEmptyLevel);
    eng::Templates::RegisterBuilder(kEmptyLevel, [](eng::SceneObject& root) { root.AddComponent<Play::LevelInfo>(); });
    if (const auto errors = eng::Templates::LoadAll(); !errors.empty()) {
        state.SkipWithError(errors.front().what());
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "levels/Level%02d", static_cast<int>(state.range(0)));
    std::vector<Sample> made, entered, bareMade, bareEntered;
    Sample cold, coldEntered;
    bool first = true;
    int frames = 0;
    for (auto _ : state) {
        Sample instantiated;
        const Sample all = Time([&] {
            instantiated = Time([&] { stage.Instantiate(name); });
            frames = stage.FramesUntilEntered();
        });
        if (first) {
            cold = instantiated;
            coldEntered = all;
            first = false;
        } else {
            made.push_back(instantiated);
            entered.push_back(all);
        }
        stage.Unload();
        Sample bare;
        bareEntered.push_back(Time([&] {
            bare = Time([&] { stage.Instantiate(kEmptyLevel); });
            for (int i = 0; i < frames; ++i) stage.driver.Step();
        }));
        bareMade.push_back(bare);
        stage.Unload();
    }
    eng::Templates::UnregisterBuilder(kEmptyLevel);
    Report(state, "level", made);
    Report(state, "empty", bareMade);
    ReportRatio(state, "level", "empty");
    Report(state, "entered", entered);
    Report(state, "entered_empty", bareEntered);
    state.counters["entered_ratio"] = state.counters["entered_ms"] / state.counters["entered_empty_ms"];
    state.counters["cold_ms"] = cold.wallMs;
    state.counters["cold_cpu_ms"] = cold.cpuMs;
    state.counters["cold_entered_ms"] = coldEntered.wallMs;
    state.counters["frames"] = frames;
    state.counters["fighters"] = static_cast<double>(stage.pool->Despawned().size());
}
BENCHMARK(BM_GameplayLevelLoadOverEmpty)->DenseRange(1, 12)->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace
