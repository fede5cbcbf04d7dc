// Cost of advancing tweens: 1000 alpha fades moved on by one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/tween/tweens.h"

namespace {

// The cheapest alpha target: a plain component, so the frame has no behaviours to run.
class Opacity : public eng::Component, public eng::IAlphaTarget {
public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    float alpha = 0;
};

void BM_Tween1000Alpha(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Engine engine;
    engine.GetTime().fixedDeltaTime = 0;  // no physics steps: only the tweens' share of the frame
    std::vector<Opacity*> targets;
    for (int i = 0; i < 1000; ++i) {
        auto& target = eng::SceneObject::Create("panel").AddComponent<Opacity>();
        // Endless, so every measured frame advances all of them.
        eng::Tweens::Alpha(target, 1, 0.5).SetEase(eng::Ease::OutBack).SetLoops(-1, eng::LoopType::Yoyo);
        targets.push_back(&target);
    }
    engine.Frame(1.0 / 60);  // past the frame that made them
    for (auto _ : state) engine.Frame(1.0 / 60);
    benchmark::DoNotOptimize(targets.front()->alpha);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tween1000Alpha);

}  // namespace
