// What loading and checking the whole shipped configuration costs at start-up.
#include <benchmark/benchmark.h>

#include "managers/configs/game_configuration.h"

namespace {

void BM_LoadConfiguration(benchmark::State& state) {
    for (auto _ : state) {
        auto configuration = Nimbrel::HyperCasualTemplate::Configs::LoadConfiguration(DW_CONTENT_DIR);
        benchmark::DoNotOptimize(configuration);
    }
}
// Wall time: most of it is opening and reading files.
BENCHMARK(BM_LoadConfiguration)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
