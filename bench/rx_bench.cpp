// Cost of publishing a property change to its subscribers.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/rx/composite_disposable.h"
#include "engine/rx/reactive_property.h"

namespace {

void BM_ReactivePropertySet(benchmark::State& state) {
    eng::rx::ReactiveProperty<int> property(0);
    eng::rx::CompositeDisposable bag;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        bag.Add(property.Subscribe([&sum](const int& v) { sum += v; }));
    }
    int value = 0;
    for (auto _ : state) {
        property.SetValue(++value);  // always a change, so every set notifies
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReactivePropertySet)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
