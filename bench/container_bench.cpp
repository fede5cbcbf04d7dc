// What looking a contract up costs: a plain resolve, an await that finds it at once, and
// an await that waits for the registration.
#include <benchmark/benchmark.h>

#include "core/container.h"
#include "core/contract_t.h"
#include "engine/async/async.h"
#include "engine/engine.h"

namespace {

class BenchContract : public Corvane::Common::Contract<BenchContract> {};

void BM_ContainerResolve(benchmark::State& state) {
    Corvane::Common::Container container;
    auto registration = container.Register(std::make_shared<BenchContract>());
    for (auto _ : state) benchmark::DoNotOptimize(container.Resolve<BenchContract>());
    registration.Dispose();
}
BENCHMARK(BM_ContainerResolve);

eng::async::Task<> AwaitOnce(Corvane::Common::Container* container, int* served) {
    auto contract = co_await container->ResolveAsync<BenchContract>();
    if (contract) ++*served;
}

void BM_ContainerAwaitRegistered(benchmark::State& state) {
    eng::Engine engine;
    Corvane::Common::Container container;
    auto registration = container.Register(std::make_shared<BenchContract>());
    int served = 0;
    for (auto _ : state) eng::async::StartRoutine(AwaitOnce(&container, &served));
    if (served != static_cast<int>(state.iterations())) state.SkipWithError("an await was not served");
}
BENCHMARK(BM_ContainerAwaitRegistered);

// One waiting routine served by each registration (register + unregister per iteration).
void BM_ContainerAwaitThenRegister(benchmark::State& state) {
    eng::Engine engine;
    Corvane::Common::Container container;
    int served = 0;
    for (auto _ : state) {
        auto routine = eng::async::StartRoutine(AwaitOnce(&container, &served));
        auto registration = container.Register(std::make_shared<BenchContract>());
        registration.Dispose();
    }
    if (served != static_cast<int>(state.iterations())) state.SkipWithError("a waiter was not served");
}
BENCHMARK(BM_ContainerAwaitThenRegister);

}  // namespace
