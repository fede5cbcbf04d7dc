// When tweens advance: delays and durations on game and unscaled time, the frame that
// made a tween, when the start value is read, and the transform tweens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween_fixture.h"

namespace {

using eng::Ease;
using eng::Tweens;
using tweentest::Fader;
using tweentest::TweenTest;

// Checks when tweens move, by stepping the engine and reading back values, completions and write
// counts. The count in Fader tells a tween that has not moved from one that wrote the value
// already there, as a start value of 0 would. With a linear ease over one second, each frame of
// 0.25 s adds a quarter of the way, after any delay and scaled by the time scale for game time.
// The last test runs one body over a table of the transform tweens.
TEST_F(TweenTest, AtTimeScaleZeroAGameTimeTweenWaitsWhileAnUnscaledOneRunsItsDelayAndDuration) {
    Fader& game = MakeFader("Game");
    Fader& gui = MakeFader("Gui");
    int gameDone = 0, guiDone = 0;
    Tweens::Alpha(game, 1, 1.0).SetEase(Ease::Linear).SetDelay(0.5).OnComplete([&] { ++gameDone; });
    Tweens::Alpha(gui, 1, 1.0).SetEase(Ease::Linear).SetDelay(0.5).SetUnscaled().OnComplete([&] { ++guiDone; });
    engine.GetTime().timeScale = 0;

    Frames(1);
    EXPECT_EQ(*gui.writes, 0) << "still in its delay";
    Frames(2);  // 0.75 s: 0.25 s into the fade
    EXPECT_FLOAT_EQ(gui.alpha, 0.25f);
    Frames(2);
    EXPECT_FLOAT_EQ(gui.alpha, 0.75f);
    EXPECT_EQ(guiDone, 0);
    Frames(1);  // 1.5 s = delay + duration
    EXPECT_FLOAT_EQ(gui.alpha, 1.0f);
    EXPECT_EQ(guiDone, 1);
    EXPECT_EQ(*game.writes, 0) << "game time has not moved";
    EXPECT_EQ(gameDone, 0);

    engine.GetTime().timeScale = 1;
    // The six frames at scale 0 did not use up the delay either: these three give 0.75 s of game
    // time, 0.5 s for the delay and 0.25 s of fade.
    Frames(3);
    EXPECT_FLOAT_EQ(game.alpha, 0.25f);
    Frames(3);
    EXPECT_FLOAT_EQ(game.alpha, 1.0f);
    EXPECT_EQ(gameDone, 1);
    EXPECT_EQ(guiDone, 1) << "completion runs once";
}

TEST_F(TweenTest, AGameTimeTweenFollowsTheTimeScale) {
    Fader& fader = MakeFader();
    Tweens::Alpha(fader, 1, 1.0).SetEase(Ease::Linear);
    engine.GetTime().timeScale = 0.5;
    Frames(2);  // 0.5 s of real time is 0.25 s of game time
    EXPECT_FLOAT_EQ(fader.alpha, 0.25f);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsCountingInTheNextFrame) {
    Fader& fader = MakeFader();
    auto& maker = eng::SceneObject::Create("Maker").AddComponent<dwtest::Probe>(journal, "maker");
    Frames(1);  // the maker has started
    int id = 0;
    maker.onUpdate = [&] {
        // The id makes this happen once; otherwise each later update would add another tween on
        // the same fader.
        if (id == 0) id = Tweens::Alpha(fader, 1, 1.0).SetEase(Ease::Linear).Id();
    };
    Frames(1);
    EXPECT_EQ(*fader.writes, 0) << "the frame that made it does not move it";
    Frames(1);
    EXPECT_FLOAT_EQ(fader.alpha, 0.25f);
}

TEST_F(TweenTest, TweensAdvanceAfterUpdateAndBeforeLateUpdate) {
    Fader& fader = MakeFader();
    auto& probe = eng::SceneObject::Create("Watcher").AddComponent<dwtest::Probe>(journal, "watcher");
    probe.onUpdate = [&] { journal.push_back("Update sees " + std::to_string(fader.alpha)); };
    probe.onLateUpdate = [&] { journal.push_back("LateUpdate sees " + std::to_string(fader.alpha)); };
    Frames(1);  // the watcher has started
    Tweens::Alpha(fader, 1, 1.0).SetEase(Ease::Linear);
    // Drops what the starting frame wrote, so that the comparison below covers exactly one frame.
    journal.clear();
    Frames(1);
    // The probe logs its own entry before it calls the callback, so each pair shows the phase and
    // then the value seen in it.
    EXPECT_EQ(journal, (dwtest::Journal{"watcher.Update", "Update sees 0.000000", "watcher.LateUpdate",
                                        "LateUpdate sees 0.250000"}));
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayIsOver) {
    Fader& fader = MakeFader();
    Tweens::Alpha(fader, 1, 1.0).SetEase(Ease::Linear).SetDelay(0.5);
    Frames(1);
    fader.alpha = 0.5f;  // changed during the delay
    Frames(1);           // the delay is over: the fade starts from 0.5
    EXPECT_FLOAT_EQ(fader.alpha, 0.5f);
    Frames(2);
    // Half way from 0.5 to 1. A start value read when the tween was made, 0, would give 0.5 here.
    EXPECT_FLOAT_EQ(fader.alpha, 0.75f);
}

TEST_F(TweenTest, AZeroDurationTweenJumpsToItsEndAtItsFirstAdvanceEvenWhenEndless) {
    Fader& fader = MakeFader();
    int done = 0;
    // Endless passes of no length could never be played through, so the tween goes to the end of a
    // forward pass, completes once and is gone.
    Tweens::Alpha(fader, 1, 0).SetLoops(-1, eng::LoopType::Yoyo).OnComplete([&] { ++done; });
    EXPECT_EQ(*fader.writes, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(fader.alpha, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, EasingShapesTheValueAndBackOvershootsItsTarget) {
    Fader& fader = MakeFader();
    Tweens::Alpha(fader, 1, 1.0).SetEase(Ease::OutBack);
    Frames(2);
    EXPECT_NEAR(fader.alpha, eng::EaseValue(Ease::OutBack, 0.5f), 1e-6f);
    // OutBack is about 1.0877 half way through, and the tween passes that on without limiting it
    // to the target.
    EXPECT_GT(fader.alpha, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(fader.alpha, 1.0f);
}

// Compares each axis by itself, so that a failure names the one that is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " axis " << i;
}

struct TransformCase {
    const char* name;
    // The three functions of Tweens used below share this signature, which lets one test body
    // drive them all.
    std::function<eng::Tween(eng::Transform&, glm::vec3, double)> make;
    std::function<glm::vec3(const eng::Transform&)> read;
};

TEST_F(TweenTest, TransformTweensMoveTheirOwnPropertyFromItsValueAtTheStart) {
    const std::vector<TransformCase> cases = {
        {"Scale", Tweens::Scale, [](const eng::Transform& t) { return t.LocalScale(); }},
        {"LocalPosition", Tweens::LocalPosition, [](const eng::Transform& t) { return t.LocalPosition(); }},
        {"Position", Tweens::Position, [](const eng::Transform& t) { return t.Position(); }},
    };
    for (const auto& [name, make, read] : cases) {
        // Under an offset parent, so local and world positions differ.
        auto& parent = eng::SceneObject::Create(std::string("Parent") + name);
        parent.GetTransform().SetLocalPosition({100, 0, 0});
        auto& object = eng::SceneObject::Create(name, &parent);
        eng::Transform& transform = object.GetTransform();
        // Read through the case's own reader, because the properties start from different values.
        // Mixing up local and world position would show as an error of the parent's 100 on the x
        // axis.
        const glm::vec3 from = read(transform);
        const glm::vec3 to = from + glm::vec3(4, -8, 2);
        make(transform, to, 1.0).SetEase(Ease::Linear);
        Frames(1);
        // A quarter of the way along (4, -8, 2). The different signs and sizes keep the axes from
        // being confused.
        ExpectNear(read(transform), from + glm::vec3(1, -2, 0.5f), name);
        Frames(3);
        ExpectNear(read(transform), to, name);
    }
}

}  // namespace
