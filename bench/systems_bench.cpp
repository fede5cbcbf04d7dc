// Cost of the info/system framework at the sizes a busy level reaches: a system taking
// over a thousand infos, and a frame fanning out to a thousand provider subscribers.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/info_systems/base_info.h"
#include "core/info_systems/base_system.h"
#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "core/updatable_behaviour.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace {

using Corvane::Common::Singleton;
using Corvane::Common::UpdatableBehaviour;
using Corvane::Common::InfoSystems::BaseSystem;
using Corvane::Common::InfoSystems::InfoImplementation::BaseInfo;
using Corvane::Common::InfoSystems::SystemImplementation::Infos;

class BenchInfo : public BaseInfo<BenchInfo> {};

class CountingSystem : public BaseSystem<BenchInfo> {
public:
    long registered = 0;

protected:
    void OnInfoRegistered(BenchInfo&) override { ++registered; }
};

constexpr int kInfos = 1000;

// Arg 0: enable a system while 1000 infos of its type exist (the pass over existing infos).
// Arg 1: enable 1000 infos while an initialized system listens (registry add + announcement).
// Each iteration is one enable; the matching disable runs untimed.
void BM_SystemReceives1000Infos(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    Singleton<Infos>::ResetForTests();  // each run makes its own engine and registry
    eng::Engine engine;
    std::vector<BenchInfo*> infos;
    for (int i = 0; i < kInfos; ++i) infos.push_back(&eng::SceneObject::Create("Info").AddComponent<BenchInfo>());
    auto& system = eng::SceneObject::Create("Systems").AddComponent<CountingSystem>();
    const bool addInfos = state.range(0) == 1;
    if (addInfos) {
        for (auto* info : infos) info->SetEnabled(false);
    } else {
        system.SetEnabled(false);
    }
    const long before = system.registered;  // the system's first enable already took them all

    for (auto _ : state) {
        if (addInfos) {
            for (auto* info : infos) info->SetEnabled(true);
        } else {
            system.SetEnabled(true);
        }
        state.PauseTiming();
        if (addInfos) {
            for (auto* info : infos) info->SetEnabled(false);
        } else {
            system.SetEnabled(false);
        }
        state.ResumeTiming();
    }
    if (system.registered - before != static_cast<long>(state.iterations()) * kInfos) {
        state.SkipWithError("infos were lost");
    }
    state.SetItemsProcessed(state.iterations() * kInfos);
    state.SetLabel(addInfos ? "infos added to an initialized system" : "system enabled over existing infos");
}
BENCHMARK(BM_SystemReceives1000Infos)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

class Ticker : public UpdatableBehaviour {
public:
    long ticks = 0;

protected:
    void OnProviderUpdate(float) override { ++ticks; }
    void OnProviderFixedUpdate() override {}
    void OnProviderLateUpdate() override {}
};

// One engine frame with 1000 behaviours subscribed to the provider's frame list.
void BM_FrameWith1000UpdatableBehaviours(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Engine engine;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kInfos; ++i) {
        tickers.push_back(&eng::SceneObject::Create("Ticker").AddComponent<Ticker>());
        tickers.back()->SubscribeUpdate();
    }
    engine.Frame(1.0 / 60);  // starts the provider and the behaviours
    for (auto _ : state) engine.Frame(1.0 / 60);
    if (tickers.front()->ticks != static_cast<long>(state.iterations()) + 1) state.SkipWithError("frames were lost");
    state.SetItemsProcessed(state.iterations() * kInfos);
}
BENCHMARK(BM_FrameWith1000UpdatableBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
