// Cost of the frame loop itself, empty and with many behaviours.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace {

// The cheapest behaviour that still takes part in every frame.
class Ticker : public eng::Behaviour {
public:
    long ticks = 0;

protected:
    void Update() override { ++ticks; }
};

void BM_EmptyFrame(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Engine engine;
    for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Engine engine;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i) {
        tickers.push_back(&eng::SceneObject::Create("ticker").AddComponent<Ticker>());
    }
    engine.Frame(1.0 / 60);  // Start for all of them
    for (auto _ : state) engine.Frame(1.0 / 60);
    benchmark::DoNotOptimize(tickers.front()->ticks);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Behaviours);

}  // namespace
