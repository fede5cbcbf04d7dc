// Playing states: normalized time and loops, speeds and clocks, Play and CrossFade,
// where in the frame the animator runs, resets on disable, alpha, and the state ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator/animator_fixture.h"
#include "engine/rx/composite_disposable.h"
#include "engine/tween/tweens.h"

namespace {

using animatortest::AnimatorTest;

// Run comes first and is the state a fresh or reset animator plays. Slide goes to Run on "go" with
// no fade given. Slow plays the same clip as Slide at half speed. No transition uses "ready": its
// default of true is there for the reset test.
const char* kTwoStates = R"({
  "parameters": [{"name": "go", "type": "trigger"}, {"name": "ready", "type": "bool", "default": true}],
  "states": [
    {"name": "Run", "clip": "Run", "loop": true},
    {"name": "Slide", "clip": "Slide", "transitions": [{"to": "Run", "conditions": [{"parameter": "go"}]}]},
    {"name": "Slow", "clip": "Slide", "speed": 0.5}
  ]})";

TEST_F(AnimatorTest, NormalizedTimeCountsLoopsInItsWholePartAndAClipThatEndsHoldsItsLastPose) {
    Use(kTwoStates);
    // Five frames make 1.25 s, which is 2.5 passes of a 0.5 s clip.
    Frames(5);  // Run is 0.5 s long
    auto info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 2.5f);
    EXPECT_EQ(static_cast<int>(info.normalizedTime), 2) << "loops done";
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 0.5f);

    animator.Play("Slide");
    Frames(2);
    // Slide moves x from 0 to 10 in one second, so half a second gives 5.
    EXPECT_FLOAT_EQ(X(), 5);
    Frames(4);
    // info is a copy taken earlier, so it has to be fetched again to show the new time.
    info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.5f) << "keeps counting past its end";
    EXPECT_FALSE(info.loop);
    EXPECT_FLOAT_EQ(X(), 10) << "holds the last pose";
}

TEST_F(AnimatorTest, TheStateInfoNamesTheStateAndItsStableHashes) {
    Use(kTwoStates);
    animator.Play("Slide");
    // No frame has run since Play, so the switch of state is visible at once.
    const auto info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Slide");
    EXPECT_EQ(info.fullPath, "Base Layer.Slide");
    EXPECT_EQ(info.shortNameHash, eng::Animator::StringToHash("Slide"));
    EXPECT_EQ(info.fullPathHash, eng::AnimatorHash("Base Layer.Slide"));
    // IsName accepts the short name as well as the path with its layer.
    EXPECT_TRUE(info.IsName("Slide"));
    EXPECT_TRUE(info.IsName("Base Layer.Slide"));
    EXPECT_FALSE(info.IsName("Run"));
}

TEST(AnimatorHash, IsTheThirtyTwoBitFnv1aOfTheNameAndTellsNamesApart) {
    // The published FNV-1a test vectors, as signed ints.
    EXPECT_EQ(eng::AnimatorHash(""), static_cast<std::int32_t>(0x811c9dc5u));
    // The published value is unsigned and above the int32 range; the cast keeps its 32 bits and
    // compares them as a signed number.
    EXPECT_EQ(eng::AnimatorHash("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_EQ(eng::AnimatorHash("foobar"), static_cast<std::int32_t>(0xbf9cf968u));
    std::vector<std::int32_t> seen;
    // "Idle1" and "idle1" differ only in case, so the hash has to be case-sensitive for this list
    // to pass.
    for (const char* name : {"Kik1", "Kik2", "Kik3", "Kik4", "Kik5", "Kik6", "Idle1", "Idle2", "Idle3", "Run1", "Run2",
                             "Damage1", "Damage2", "Damage3", "Win1", "Win2", "Win3", "Win4", "idle1"}) {
        const std::int32_t hash = eng::AnimatorHash(name);
        // Looking among the names already seen compares each pair once, and the message gives the
        // later name of a clash.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), hash), 0) << name;
        seen.push_back(hash);
    }
}

TEST_F(AnimatorTest, TheAnimatorsAndTheStatesSpeedsMultiplyAndGameTimeFollowsTheTimeScale) {
    Use(kTwoStates);
    animator.Play("Slow");
    animator.SetSpeed(2);
    Frames(1);
    EXPECT_FLOAT_EQ(Normalized(), 0.25f) << "0.25 s × 2 × 0.5";

    // Scaled time stands still from here on, and the time scale stays 0 for the rest of the test.
    engine.GetTime().timeScale = 0;
    Frames(2);
    EXPECT_FLOAT_EQ(Normalized(), 0.25f) << "paused with the game";
    animator.SetUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
    Frames(2);
    // Two real frames add 2 × 0.25 × 2 × 0.5 = 0.5 to the 0.25 already there, although the game is
    // still paused.
    EXPECT_FLOAT_EQ(Normalized(), 0.75f) << "a GUI animator plays on real time";

    animator.SetSpeed(0);
    Frames(1);
    EXPECT_FLOAT_EQ(Normalized(), 0.75f);
    // A speed of 0 is a valid hold, but a negative one is refused with an exception. A state's
    // speed parameter differs: below 0 it is clamped to a hold.
    EXPECT_THROW(animator.SetSpeed(-1), std::invalid_argument);
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndCrossFadeBlendsOverItsSecondsFromThePresentPose) {
    Use(kTwoStates);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 20);
    EXPECT_TRUE(animator.Play("Slide", 0.5f));
    Frames(1);
    EXPECT_FALSE(animator.IsInTransition(0));
    // Starting at 0.5 of the 1 s clip, one 0.25 s frame reaches 0.75, where x is 7.5.
    EXPECT_FLOAT_EQ(X(), 7.5f) << "from half way, one frame on";

    EXPECT_TRUE(animator.CrossFade("Run", 1));
    // Slide goes on from 0.75 to 1.25 and holds 10, Run stays at 20, and the weight is 0.5, so x
    // is 15.
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 0.5f * 10 + 0.5f * 20) << "Slide has reached its end; half of each";
    EXPECT_TRUE(animator.CrossFade("Run", 0.25f)) << "fading to the state already fading in changes nothing";
    // Three quarters of the 1 s fade are done. Had the 0.25 s request taken over, this frame would
    // have ended it.
    Frames(1);
    EXPECT_TRUE(animator.IsInTransition(0)) << "still the fade of 1 s";
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 20);

    // Fading to the state that plays restarts it with a fade from where it was.
    Frames(1);
    animator.CrossFade("Run", 0.5f);
    EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).name, "Run");
    // No frame has run since the call, so the new pass of Run still stands at its start.
    EXPECT_FLOAT_EQ(animator.GetNextAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, WhatOnlyTheIncomingStateDrivesFadesInFromItsPresentValue) {
    auto grow = std::make_shared<eng::AnimationClip>("Grow", 1.0f);
    // Both keys are 3, so the clip's time does not matter and the scale shows the fade's weight
    // directly.
    grow->SetCurve(eng::AnimatedProperty::LocalScaleY, eng::AnimationCurve({{0, 3}, {1, 3}}));
    shelf.Put(grow);
    Use(R"({"states": [{"name": "Run", "clip": "Run", "loop": true}, {"name": "Grow", "clip": "Grow"}]})");
    Frames(1);
    animator.CrossFade("Grow", 1);
    Frames(2);
    // Run has no scale curve, so the blend starts from the object's own scale of 1 and is at 2
    // when the weight is 0.5.
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().y, 1 + (3 - 1) * 0.5f) << "half way from 1 to 3";
}

TEST_F(AnimatorTest, AnInterruptedFadeTurnsTheShortWayFromTheAngleItReached) {
    // The yaws lie on both sides of zero, which makes the first fade stop at a negative angle.
    for (auto [name, yaw] : std::vector<std::pair<const char*, float>>{{"Left", -30}, {"Ahead", 10}, {"Right", 30}}) {
        auto turn = std::make_shared<eng::AnimationClip>(name, 1.0f);
        turn->SetCurve(eng::AnimatedProperty::LocalEulerAnglesY, eng::AnimationCurve({{0, yaw}}));
        shelf.Put(turn);
    }
    Use(R"({"states": [{"name": "Left", "clip": "Left"}, {"name": "Ahead", "clip": "Ahead"},
                       {"name": "Right", "clip": "Right"}]})");
    Frames(1);
    animator.CrossFade("Ahead", 1);
    Frames(2);  // half way: -10 degrees, which the transform reads back as 350
    // The second fade starts at -10, and half of the 40 degrees to 30 brings it to 10. Blending
    // plain numbers from 350 to 30 would end at 190.
    animator.CrossFade("Right", 1);
    Frames(2);
    const float yaw = object.GetTransform().LocalEulerAngles().y;
    EXPECT_NEAR(yaw, 10, 1e-3f) << "half way from -10 to 30, not from 350";
}

// Writes the alpha the animator gives it.
class Shade : public eng::Component, public eng::IAlphaTarget {
public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    // Starts at 0, a value the Show curve does not contain, so both an unwanted write and the
    // start of the fade can be told apart.
    float alpha = 0;
};

TEST_F(AnimatorTest, AlphaCurvesDriveTheObjectsAlphaTargetAndFadeInFromWhatItShows) {
    // The target joins the object after the animator and before the controller is set, and the
    // animator still drives it.
    auto& shade = object.AddComponent<Shade>();
    auto show = std::make_shared<eng::AnimationClip>("Show", 1.0f);
    show->SetCurve(eng::AnimatedProperty::Alpha, eng::AnimationCurve({{0, 0.5f}, {1, 1}}));
    shelf.Put(show);
    Use(R"({"states": [{"name": "Run", "clip": "Run", "loop": true}, {"name": "Show", "clip": "Show"}]})");
    Frames(1);
    EXPECT_FLOAT_EQ(shade.alpha, 0) << "Run has no alpha curve: the target is left alone";
    animator.CrossFade("Show", 1);
    Frames(2);  // half way: Show is at 0.75 and the target showed 0
    // Show runs from 0.5 to 1 and is at 0.75 after half a second, so at weight 0.5 the target gets
    // 0.375.
    EXPECT_FLOAT_EQ(shade.alpha, 0.5f * 0 + 0.5f * 0.75f);
    Frames(2);
    EXPECT_FLOAT_EQ(shade.alpha, 1);
    // The controller declares no parameter called "alpha", so the value comes from the curve. The
    // fallback of -1 turns a missing value into a plain failed comparison.
    EXPECT_FLOAT_EQ(animator.FloatValue("alpha").value_or(-1), 1);
}

TEST_F(AnimatorTest, ItAdvancesInLateUpdateAfterUpdateRoutinesAndTheFrameStream) {
    // Behaviours run in the order they were enabled: one before the animator, one after.
    auto& before = eng::SceneObject::Create("Before").AddComponent<dwtest::Probe>(journal, "before");
    auto& fighter = eng::SceneObject::Create("Player");
    // A second animator is needed because the fixture's own was added before either probe, and
    // this one has to sit between them.
    auto& own = fighter.AddComponent<eng::Animator>();
    auto& after = eng::SceneObject::Create("After").AddComponent<dwtest::Probe>(journal, "after");
    // Use also hands the controller to the fixture's animator. The two share it, yet each plays
    // its own state, so Play here moves only this one.
    own.SetController(Use(kTwoStates));
    own.Play("Slide");
    // Brings Slide to 0.25 s, where x is 2.5. That is the old pose the first probe should still
    // see on the next frame.
    Frames(1);
    // The cast cuts 2.5 down to 2, which keeps the journal entries short and exact.
    auto x = [&] { return std::to_string(static_cast<int>(fighter.GetTransform().LocalPosition().x)); };
    before.onLateUpdate = [&] { journal.push_back("before sees " + x()); };
    after.onLateUpdate = [&] { journal.push_back("after sees " + x()); };
    eng::rx::CompositeDisposable bag;
    // The bag ends the subscription when the test's scope closes, so the handler does not outlive
    // the local reference it uses.
    bag.Add(engine.Loop().EveryUpdate().Subscribe([&](const eng::rx::Unit&) { own.SetTrigger("go"); }));
    // Removes what the first frame wrote, so the expected journal covers a single frame.
    journal.clear();

    Frames(1);
    EXPECT_EQ(own.GetCurrentAnimatorStateInfo(0).name, "Run") << "the trigger set in the frame stream was seen";
    // The trigger set in the frame stream moves Slide to Run within this LateUpdate. The
    // transition has no fade, so the later probe already sees 20, while the earlier one sees the
    // pose left by the last frame.
    EXPECT_EQ(journal, (dwtest::Journal{"before.Update", "after.Update", "before.LateUpdate", "before sees 2",
                                        "after.LateUpdate", "after sees 20"}));
}

TEST_F(AnimatorTest, ATweenAndTheAnimatorOnOnePropertyLeaveTheAnimatorsPose) {
    Use(kTwoStates);
    Frames(1);
    eng::Tweens::LocalPosition(object.GetTransform(), {-50, 0, 0}, 1.0);
    // The 1 s tween is still running during both frames and pulls x toward -50, but the animator
    // writes after it and Run holds 20.
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 20) << "tweens advance in the frame stream, the animator after them in LateUpdate";
}

TEST_F(AnimatorTest, DisablingResetsStateAndParametersUnlessToldToKeepThem) {
    Use(kTwoStates);
    for (bool keep : {false, true}) {
        animator.SetKeepStateOnDisable(keep);
        animator.Play("Slide");
        animator.SetBool("ready", false);
        Frames(1);
        animator.SetEnabled(false);
        // No frame runs between disabling and enabling, so what the checks see is the effect of
        // the two calls alone.
        animator.SetEnabled(true);
        EXPECT_EQ(Current(), keep ? "Slide" : "Run") << "keep " << keep;
        // The test set "ready" to false. A reset brings back the controller's default of true,
        // while keeping leaves it false.
        EXPECT_EQ(animator.GetBool("ready"), !keep) << "keep " << keep;
        // When kept, the clock stays at the 0.25 s that one frame of the 1 s Slide gave it; after
        // a reset, Run starts at 0.
        EXPECT_FLOAT_EQ(Normalized(), keep ? 0.25f : 0) << "keep " << keep;
    }
}

}  // namespace
