// GentleAnimation: one pose per 1/30 s of real time, at most one step a frame, whatever
// the game clock does; the end and the intermediate point reported once each.
#include "utils/gentle_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/legacy_animation.h"
#include "engine/clone/instantiate.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/lifetime_counter.h"
#include "engine/support/log_capture.h"
#include "utils/nimbrel_log.h"

namespace {

using eng::AnimatedProperty;
using eng::AnimationClip;
using eng::AnimationCurve;
using Nimbrel::Utils::GentleAnimation;
using Nimbrel::Utils::NimbrelLog;
using Names = std::vector<std::optional<std::string>>;

// A clip whose local x equals the step number: x runs from 0 to `steps` over the clip, so
// at step k of `steps` the pose is x = k.
std::shared_ptr<AnimationClip> StepClip(std::string name, float length, float steps) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), length);
    clip->SetCurve(AnimatedProperty::LocalPositionX, AnimationCurve({{0, 0}, {length, steps}}));
    return clip;
}

class GentleAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clip covers 15 units in 0.5 s, so each 1/30 s step adds exactly 1 to x and a skipped
        // pose shows up as a gap. The order of the AddClip calls also fixes the indices used with
        // PlayClipByIndex: Open is 0 and Close is 1.
        animation.AddClip(StepClip("Open", 0.5f, 15));
        animation.AddClip(StepClip("Close", 0.5f, 15));
    }

    float X() const { return object.GetTransform().LocalPosition().x; }
    GentleAnimation::ClipCallback Record(Names& into) {
        // The callback keeps a reference to the vector, so the vector must outlive every frame
        // that could still invoke it.
        return [&into](const std::optional<std::string>& name) { into.push_back(name); };
    }
    // Runs frames of `dt` until `done` holds or `limit` frames passed; returns the frames run.
    int RunUntil(const std::function<bool()>& done, double dt = 1.0 / 60, int limit = 400) {
        int frames = 0;
        // The condition is tested before the first frame, so a condition that already holds
        // returns 0. The limit turns a callback that never comes into a failed expectation instead
        // of an endless loop.
        while (!done() && frames < limit) {
            engine.Frame(dt);
            ++frames;
        }
        return frames;
    }

    // Members are built in this order: the engine has to exist before the object is created, and
    // the object before its components are added. The last three are references, so the fixture
    // does not own what they point to.
    eng::Engine engine;
    eng::SceneObject& object = eng::SceneObject::Create("Popup");
    eng::LegacyAnimation& animation = object.AddComponent<eng::LegacyAnimation>();
    GentleAnimation& gentle = object.AddComponent<GentleAnimation>();
};

TEST_F(GentleAnimationTest, AHalfSecondClipShowsSixteenPosesAndFinishesOnTheSixteenthStep) {
    Names finished;
    gentle.Play("Open", Record(finished));
    // 0.5 s at 30 steps a second is 15 steps, which makes 16 poses when the starting pose is
    // counted.
    EXPECT_EQ(gentle.FramesCount(), 15);
    std::vector<float> poses{X()};  // step 0 is shown at once
    int frames = 0;
    while (finished.empty() && frames < 100) {
        engine.Frame(1.0 / 60);
        ++frames;
        // A pose stays up for two frames at 60 fps, so only changes are recorded; otherwise each
        // value would appear twice. Step k arrives on frame 2k: pose 15 on frame 30 and the end on
        // frame 32.
        if (X() != poses.back()) poses.push_back(X());
    }
    std::vector<float> expected;
    for (int step = 0; step <= 15; ++step) expected.push_back(static_cast<float>(step));
    EXPECT_EQ(poses, expected);  // every pose, in order, none skipped
    EXPECT_EQ(frames, 32);       // a step every second frame at 60 fps; the end one step after pose 15
    EXPECT_EQ(finished, (Names{"Open"}));
    EXPECT_FALSE(gentle.IsPlaying());
    EXPECT_FLOAT_EQ(X(), 15);  // the last pose stays

    // Ten more frames would be enough for several further steps, so a repeated finish report would
    // show here.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(GentleAnimationTest, AClipShorterThanOneStepHasNoStepsShowsItsEndAndFinishesOnTheFirstStep) {
    // 0.02 s times 30 is 0.6 of a step, which counts as 0 whole steps.
    animation.AddClip(StepClip("Blink", 0.02f, 7));
    Names finished;
    gentle.Play("Blink", Record(finished));
    EXPECT_EQ(gentle.FramesCount(), 0);
    EXPECT_FLOAT_EQ(X(), 7);  // its one pose is its end, not an undefined 0/0 fraction
    const int frames = RunUntil([&] { return !finished.empty(); });
    // The end still waits for one full step, and at 60 fps a step takes two frames.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(finished, (Names{"Blink"}));
}

TEST_F(GentleAnimationTest, APercentCallbackFiresOnceOnTheFirstStepPastItsFraction) {
    // Both orders have to work: Play must not discard a callback armed while idle, and arming
    // during playback must still take effect. Both rounds use the same component, so the second
    // also shows that a finished clip leaves nothing behind that disturbs the next.
    for (bool armedBeforePlay : {false, true}) {
        Names halfway;
        std::vector<int> atStep;
        auto callback = [&](const std::optional<std::string>& name) {
            halfway.push_back(name);
            // The step is read inside the callback, while the clip is still running. Step 7 is
            // 7/15, about 0.47 and still short of the mark; step 8 is about 0.53.
            atStep.push_back(gentle.CurrentFrame());
        };
        bool done = false;
        if (armedBeforePlay) gentle.SetOnPercentPlayed(callback, 0.5f);
        gentle.Play("Open", [&](const std::optional<std::string>&) { done = true; });
        if (!armedBeforePlay) gentle.SetOnPercentPlayed(callback, 0.5f);
        RunUntil([&] { return done; });
        EXPECT_EQ(halfway, (Names{"Open"})) << "armed before Play: " << armedBeforePlay;
        EXPECT_EQ(atStep, (std::vector<int>{8})) << "8/15 is the first step at or past 0.5";
    }
}

TEST_F(GentleAnimationTest, WithNoClipAtTheIndexOnFinishComesAtOnceWithNoName) {
    // With two clips, 2 is the first index past the end and -1 lies below the start.
    for (int index : {2, -1}) {
        Names finished;
        gentle.PlayClipByIndex(index, Record(finished));
        // No frame has run yet, so the callback must have been invoked inside PlayClipByIndex
        // itself. The empty name tells the caller that no clip was played.
        EXPECT_EQ(finished, (Names{std::nullopt})) << "index " << index;
        EXPECT_FALSE(gentle.IsPlaying());
    }
    Names finished;
    gentle.PlayClipByIndex(1, Record(finished));
    EXPECT_EQ(gentle.ClipState(), animation.GetState("Close"));
    // For an index that exists, the finish must wait for the clip and not come during the call.
    EXPECT_TRUE(finished.empty());
}

TEST_F(GentleAnimationTest, WithoutAnAnimationOnTheObjectPlayFinishesAtOnceWithNoName) {
    eng::SceneObject& bare = eng::SceneObject::Create("Bare");
    // The object gets no LegacyAnimation, so there is nothing to take a clip from. Code that waits
    // for the finish callback is still released.
    auto& lone = bare.AddComponent<GentleAnimation>();
    Names finished;
    lone.Play("Open", Record(finished));
    EXPECT_EQ(finished, (Names{std::nullopt}));
}

struct Pace {
    double fps;
    double timeScale;
    int framesToFinish;
};

TEST_F(GentleAnimationTest, ThePaceFollowsRealTimeWhateverTheGameClockDoes) {
    // Sixteen steps are needed to finish. At 60 fps each takes two frames, giving 32; at 30 fps
    // each takes one, giving 16. At 20 fps a frame lasts 0.05 s, longer than a step, but still
    // advances only one, so 16 frames stretch the 0.5 s clip to 0.8 s.
    for (auto [fps, timeScale, framesToFinish] : std::vector<Pace>{
             {60, 1, 32},
             {60, 0.5, 32},
             {60, 0, 32},  // the game clock stopped: still done in about the clip's length
             {60, 2, 32},
             {30, 1, 16},
             {30, 0, 16},
             {20, 1, 16},  // a slow device: one step a frame, slower but no pose skipped
         }) {
        // A new engine for each row keeps the clock and time scale of one row out of the next.
        eng::Engine local;
        local.GetTime().timeScale = timeScale;
        auto& o = eng::SceneObject::Create("Popup");
        o.AddComponent<eng::LegacyAnimation>().AddClip(StepClip("Open", 0.5f, 15));
        auto& g = o.AddComponent<GentleAnimation>();
        local.Frame(1 / fps);  // a frame before, so the frame time is known as it would be in a game
        bool done = false;
        g.Play("Open", [&](const std::optional<std::string>&) { done = true; });
        int frames = 0;
        while (!done && frames < 200) {
            local.Frame(1 / fps);
            ++frames;
        }
        EXPECT_EQ(frames, framesToFinish) << fps << " fps at time scale " << timeScale;
    }
}

TEST_F(GentleAnimationTest, StopEndsTheClipWithoutEitherCallbackAndKeepsThePose) {
    Names finished, halfway;
    gentle.Play("Open", Record(finished));
    gentle.SetOnPercentPlayed(Record(halfway), 0.9f);
    // Ten frames reach step 5, a third of the clip, so neither the 0.9 mark nor the end has been
    // reached when Stop is called.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
    const float pose = X();
    gentle.Stop();
    // Sixty frames are a full second, twice the clip's length, so a callback that was still armed
    // would have fired by now.
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    EXPECT_FALSE(gentle.IsPlaying());
    EXPECT_FLOAT_EQ(X(), pose);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(halfway.empty());
}

TEST_F(GentleAnimationTest, ANewClipReplacesThePlayingOneWithoutItsOnFinish) {
    Names openFinished, closeFinished;
    gentle.Play("Open", Record(openFinished));
    // Six frames put Open at step 3, well before its end, so its callback is still pending when
    // Close takes over.
    for (int i = 0; i < 6; ++i) engine.Frame(1.0 / 60);
    gentle.Play("Close", Record(closeFinished));
    RunUntil([&] { return !closeFinished.empty(); });
    EXPECT_TRUE(openFinished.empty());
    EXPECT_EQ(closeFinished, (Names{"Close"}));
}

TEST_F(GentleAnimationTest, OnFinishMayStartTheNextClipAndThatClipPlaysThrough) {
    Names finished;
    gentle.Play("Open", [&](const std::optional<std::string>& name) {
        finished.push_back(name);
        // Play is called from inside the finish callback of the clip that just ended. The ended
        // clip's state therefore has to be cleared before the callback runs; clearing it
        // afterwards would wipe out Close, and the second name would never arrive.
        gentle.Play("Close", Record(finished));
    });
    RunUntil([&] { return finished.size() == 2; });
    EXPECT_EQ(finished, (Names{"Open", "Close"}));
}

TEST_F(GentleAnimationTest, TheHandSampledStateIsLeftDisabledSoTheAnimationsOwnPlaybackNeverMovesIt) {
    gentle.Play("Open");
    for (int i = 0; i < 5; ++i) {
        engine.Frame(1.0 / 60);
        // An enabled state would also be advanced by the animation component itself, on top of the
        // poses sampled by hand. It is checked after every frame because a state enabled just for
        // sampling could be left on.
        EXPECT_FALSE(animation.IsPlaying("Open"));
    }
    const float pose = X();
    gentle.Stop();
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(X(), pose);
}

// The three ways a component can be taken out of use in the middle of a clip.
enum class Reset { Dispose, OnUnspawn, Destroy };

TEST_F(GentleAnimationTest, DisposeReturnToThePoolAndDestructionResetEveryFieldAndFreeTheCallbacks) {
    for (Reset reset : {Reset::Dispose, Reset::OnUnspawn, Reset::Destroy}) {
        eng::SceneObject& o = eng::SceneObject::Create("Pooled");
        o.AddComponent<eng::LegacyAnimation>().AddClip(StepClip("Open", 0.5f, 15));
        auto& g = o.AddComponent<GentleAnimation>();
        dwtest::LifetimeCounter captured;
        int calls = 0;
        g.Play("Open", [captured, &calls](const std::optional<std::string>&) { ++calls; });
        g.SetOnPercentPlayed([captured, &calls](const std::optional<std::string>&) { ++calls; }, 0.5f);
        // Six frames reach step 3, before the halfway callback is due at step 8, so both callbacks
        // are still held at the reset.
        for (int i = 0; i < 6; ++i) engine.Frame(1.0 / 60);
        // The three live copies are the local one and one captured in each callback. After a reset
        // only the local copy may remain, so a count of 1 shows that both callbacks were released.
        ASSERT_EQ(captured.Alive(), 3);

        if (reset == Reset::Dispose) g.Dispose();
        if (reset == Reset::OnUnspawn) g.OnUnspawn();
        if (reset == Reset::Destroy) {
            engine.Destroy(o);
            engine.Frame(1.0 / 60);
            EXPECT_EQ(captured.Alive(), 1) << "destroyed";
            EXPECT_EQ(calls, 0);
            // The component is gone after that frame, so the checks below must not touch g.
            continue;
        }
        EXPECT_FALSE(g.IsPlaying());
        EXPECT_EQ(g.FramesCount(), 0);
        EXPECT_EQ(g.CurrentFrame(), 0);
        EXPECT_EQ(captured.Alive(), 1);
        // One second runs past both the halfway point and the end of the clip, where a surviving
        // callback would be called.
        for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(GentleAnimationTest, AnAnimationDestroyedMidClipEndsTheClipWithNoName) {
    Names finished;
    gentle.Play("Open", Record(finished));
    engine.Frame(1.0 / 60);
    engine.Destroy(animation);
    // The clip does not end in this frame, because the component notices the loss only on the next
    // one. In between it is still waiting to finish, yet must already report no clip state.
    engine.Frame(1.0 / 60);  // the animation goes at the end of this frame
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(gentle.ClipState(), nullptr);  // never a state that went with its animation
    engine.Frame(1.0 / 60);
    EXPECT_EQ(finished, (Names{std::nullopt}));
    EXPECT_FALSE(gentle.IsPlaying());
}

TEST_F(GentleAnimationTest, TakingItFromThePoolChangesNothing) {
    Names finished;
    gentle.Play("Open", Record(finished));
    engine.Frame(1.0 / 60);
    // OnUnspawn resets the component, but OnSpawn must leave a running clip and its callback
    // alone.
    gentle.OnSpawn();
    EXPECT_TRUE(gentle.IsPlaying());
    RunUntil([&] { return !finished.empty(); });
    EXPECT_EQ(finished, (Names{"Open"}));
}

TEST_F(GentleAnimationTest, SamplingWithoutAClipOnlyWarns) {
    dwtest::LogCapture log;
    const float pose = X();
    gentle.SampleAnimFrame();
    EXPECT_FLOAT_EQ(X(), pose);
    const auto warnings = log.OfType(eng::LogType::Warning);
    // WritesEnabled is a compile-time constant, so each build checks just the branch that applies
    // to it. The pose must stay the same in both.
    if constexpr (NimbrelLog::WritesEnabled) {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].condition, "Call SampleAnimFrame before initialization");
    } else {
        EXPECT_TRUE(warnings.empty());  // the shipped build drops the game log's writes
    }
}

TEST_F(GentleAnimationTest, ACopyOfTheObjectStartsIdleAndPlaysOnItsOwnAnimation) {
    gentle.Play("Open");
    for (int i = 0; i < 4; ++i) engine.Frame(1.0 / 60);
    eng::SceneObject& copy = eng::Instantiate(object, nullptr);
    auto* copied = copy.GetComponent<GentleAnimation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsPlaying());

    // The offset keeps the two objects apart: the copy can reach x = 15 only if its own curve has
    // moved it there from 100.
    copy.GetTransform().SetLocalPosition({100, 0, 0});
    // With the original stopped, a change in its x could come only from the copy sampling the
    // wrong animation.
    gentle.Stop();
    const float originalPose = X();
    Names finished;
    copied->PlayClipByIndex(1, Record(finished));
    RunUntil([&] { return !finished.empty(); });
    EXPECT_EQ(finished, (Names{"Close"}));
    EXPECT_FLOAT_EQ(copy.GetTransform().LocalPosition().x, 15);
    EXPECT_FLOAT_EQ(X(), originalPose);
}

}  // namespace
