// Cost of the frame loop itself, empty and with many behaviours.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/animator/animator.h"
#include "engine/ui/object_path.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace {

// The cheapest behaviour that still takes part in every frame.
class Ticker : public eng::Behaviour {
public:
    // Public so that the benchmark can read it after the timed loop.
    long ticks = 0;

protected:
    void Update() override { ++ticks; }
};

void BM_EmptyFrame(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Engine engine;
    // Each iteration advances the game by a fixed sixtieth of a second, so the work per frame does
    // not depend on how fast the machine runs the loop.
    for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Engine engine;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i) {
        // The pointers only observe: the scene objects and their components are not owned by this
        // vector.
        tickers.push_back(&eng::SceneObject::Create("ticker").AddComponent<Ticker>());
    }
    // Run outside the timed loop so that one-time start-up work does not count towards the steady
    // cost of a frame.
    engine.Frame(1.0 / 60);  // Start for all of them
    for (auto _ : state) engine.Frame(1.0 / 60);
    benchmark::DoNotOptimize(tickers.front()->ticks);
    // One item is one behaviour's update, so 600 iterations count as 600000 items and the rate can
    // be read per behaviour.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Behaviours);

// Six fighters of fifteen parts each, every one fading between two clips that turn every
// part: the animators' share of a fight frame (compare with BM_EmptyFrame).
void BM_FrameWithSixFightersFading(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Engine engine;
    const char* const paths[] = {"Hips",
                                 "Hips/Spine",
                                 "Hips/Spine/Head",
                                 "Hips/Spine/UpperArm.L",
                                 "Hips/Spine/UpperArm.L/LowerArm.L",
                                 "Hips/Spine/UpperArm.L/LowerArm.L/Hand.L",
                                 "Hips/Spine/UpperArm.R",
                                 "Hips/Spine/UpperArm.R/LowerArm.R",
                                 "Hips/Spine/UpperArm.R/LowerArm.R/Hand.R",
                                 "Hips/UpperLeg.L",
                                 "Hips/UpperLeg.L/LowerLeg.L",
                                 "Hips/UpperLeg.L/LowerLeg.L/Foot.L",
                                 "Hips/UpperLeg.R",
                                 "Hips/UpperLeg.R/LowerLeg.R",
                                 "Hips/UpperLeg.R/LowerLeg.R/Foot.R"};
    // Builds a one-second looping clip with a rotation track for each of the fifteen paths. The
    // first and last keys are equal, so the loop wraps without a jump; the middle key holds the
    // turn by `degrees`.
    auto clip = [&](const char* name, float degrees) {
        auto c = std::make_shared<eng::AnimationClip>(name, 1.0f, eng::WrapMode::Loop);
        for (const char* path : paths) {
            c->SetTrack(eng::TransformTrack(path, eng::TrackProperty::LocalRotation,
                                            {{0, {}, eng::EulerToQuat({0, 0, 0})},
                                             {0.5f, {}, eng::EulerToQuat({degrees, 0, 10})},
                                             {1, {}, eng::EulerToQuat({0, 0, 0})}}));
        }
        return c;
    };
    // One controller, and so one pair of clips, is shared by all six animators.
    auto controller = std::make_shared<eng::AnimatorController>("Bench");
    // CrossFade below asks for the state names, "Idle1" and "Run1", not the clip names.
    controller->AddState("Idle1", clip("Idle", 20), 1, true);
    controller->AddState("Run1", clip("Run", 60), 1, true);
    std::vector<eng::Animator*> animators;
    for (int f = 0; f < 6; ++f) {
        eng::SceneObject& root = eng::SceneObject::Create("Fighter");
        for (const char* path : paths) {
            // Parents come before their children in `paths`.
            const std::string p = path;
            // "Hips" has no slash, so it hangs from the root under its whole name.
            // "Hips/Spine/Head" has its last slash at index 10: the parent is looked up as
            // "Hips/Spine" and the new object is named "Head".
            const auto slash = p.rfind('/');
            eng::SceneObject* parent =
                slash == std::string::npos ? &root : eng::ui::FindByPath(root, p.substr(0, slash));
            eng::SceneObject::Create(p.substr(slash == std::string::npos ? 0 : slash + 1)).SetParent(parent);
        }
        // Added to the root once all parts exist, since the track paths start at "Hips", below the
        // root.
        auto& animator = root.AddComponent<eng::Animator>();
        animator.SetController(controller);
        animators.push_back(&animator);
    }
    int frame = 0;
    for (auto _ : state) {
        // A new fade starts every 30 frames, half a second of game time, the first one in the
        // first timed frame.
        if (frame++ % 30 == 0) {
            // `frame` is already incremented here: counts 0 and 60 arrive as 1 and 61 and pick
            // "Run1", while 30 arrives as 31 and picks "Idle1", so the fades alternate.
            for (auto* a : animators) a->CrossFade(frame % 60 == 1 ? "Run1" : "Idle1", 0.4f);
        }
        engine.Frame(1.0 / 60);
    }
    // One item is one fighter's frame.
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_FrameWithSixFightersFading);

}  // namespace
