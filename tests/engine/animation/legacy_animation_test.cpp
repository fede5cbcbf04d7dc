// LegacyAnimation: curves, sampling on request, mixing by weight, and its own playback.
#include "engine/animation/legacy_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"

namespace {

using eng::AnimatedProperty;
using eng::AnimationClip;
using eng::AnimationCurve;
using eng::LegacyAnimation;

// A clip of `length` seconds moving local x linearly from `from` to `to`.
std::shared_ptr<AnimationClip> MoveX(std::string name, float length, float from, float to) {
    // The last key sits at the clip's length, so normalized time maps straight to the value: from
    // 0 to 10, normalized time 0.25 gives 2.5.
    auto clip = std::make_shared<AnimationClip>(std::move(name), length);
    clip->SetCurve(AnimatedProperty::LocalPositionX, AnimationCurve({{0, from}, {length, to}}));
    return clip;
}

struct CurvePoint {
    float time;
    float value;
};

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeysAndJoinsKeysWithStraightLines) {
    AnimationCurve curve({{0, 0}, {1, 10}, {2, 0}});
    // Between keys the value follows the fraction of the span: 0.25 is a quarter of the way from 0
    // to 10, so 2.5, and 1.5 is halfway from 10 back to 0, so 5. Times -1 and 3 lie outside the
    // keys and take the end values.
    for (auto [time, value] : std::vector<CurvePoint>{
             {-1, 0}, {0, 0}, {0.25f, 2.5f}, {1, 10}, {1.5f, 5}, {2, 0}, {3, 0}}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << "at " << time;
    }
    // A single key is enough for a curve, and its value also holds before its time.
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 7}}).Evaluate(0), 7.0f);
}

TEST(AnimationCurve, KeysOutOfOrderAreRefusedNamingTheKey) {
    try {
        // The third key goes back from 1 to 0.5. The message counts keys from zero, so it must
        // name Key 2.
        AnimationCurve({{0, 0}, {1, 1}, {0.5f, 2}});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Key 2"), std::string::npos) << e.what();
    }
    // A curve without keys has no value to hold, so it is refused as well.
    EXPECT_THROW(AnimationCurve({}), std::invalid_argument);
}

// Gives each test an object named Popup with an empty LegacyAnimation. The tests add clips, set up
// their states or call Play, then read the outcome from the transform.
class LegacyAnimationTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::SceneObject& object = eng::SceneObject::Create("Popup");
    LegacyAnimation& animation = object.AddComponent<LegacyAnimation>();
    // Reads the transform afresh on each call, so it shows what the last sample or frame wrote.
    float X() const { return object.GetTransform().LocalPosition().x; }
};

TEST_F(LegacyAnimationTest, ClipsKeepTheOrderTheyWereAddedInAndReAddingANameReplacesItsClipInPlace) {
    animation.AddClip(MoveX("Open", 1, 0, 1));
    animation.AddClip(MoveX("Close", 1, 1, 0));
    // Same name as the first clip but 2 seconds long. The count stays 2 and index 0 reports the
    // new length, which shows that the clip was replaced and not appended.
    animation.AddClip(MoveX("Open", 2, 0, 5));
    ASSERT_EQ(animation.GetClipCount(), 2);
    EXPECT_EQ(animation.StateAt(0)->Name(), "Open");
    EXPECT_FLOAT_EQ(animation.StateAt(0)->Length(), 2.0f);
    EXPECT_EQ(animation.StateAt(1)->Name(), "Close");
    // An index past the end or below zero gives null instead of throwing, so callers can probe for
    // a state.
    EXPECT_EQ(animation.StateAt(2), nullptr);
    EXPECT_EQ(animation.StateAt(-1), nullptr);
    // The second argument names the state, while the clip keeps its own name. Lookups therefore
    // use Renamed, not X.
    auto& renamed = animation.AddClip(MoveX("X", 1, 0, 1), "Renamed");
    EXPECT_EQ(&renamed, animation.GetState("Renamed"));
    EXPECT_EQ(renamed.Clip().Name(), "X");
}

TEST_F(LegacyAnimationTest, SampleAppliesEachEnabledStateAtItsTimeAndIgnoresDisabledOnes) {
    auto& move = animation.AddClip(MoveX("Move", 2, 0, 10));
    auto grow = std::make_shared<AnimationClip>("Grow", 1);
    grow->SetCurve(AnimatedProperty::LocalScaleY, AnimationCurve({{0, 1}, {1, 3}}));
    animation.AddClip(grow);

    // A quarter of the 2 second clip is 0.5 s, where x has gone a quarter of the way from 0 to 10.
    move.SetNormalizedTime(0.25f);
    move.SetEnabled(true);
    animation.Sample();
    EXPECT_FLOAT_EQ(X(), 2.5f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().y, 1.0f);  // Grow is disabled

    move.SetEnabled(false);
    // At normalized time 1 the clip would put x at 10, so an unchanged 2.5 shows that the disabled
    // state was skipped.
    move.SetNormalizedTime(1);
    animation.Sample();
    EXPECT_FLOAT_EQ(X(), 2.5f);  // nothing enabled: the pose stays
}

TEST_F(LegacyAnimationTest, TracksMoveChildPartsAndAPathToNoPartIsReportedOnceWithTheClipFile) {
    dwtest::LogCapture log;
    eng::SceneObject& panel = eng::SceneObject::Create("Panel");
    // Track paths are relative to the animated object, so Panel has to be its child before the
    // first sample.
    panel.SetParent(&object);
    auto clip = std::make_shared<AnimationClip>("Slide", 1);
    clip->SetTrack(eng::TransformTrack("Panel", eng::TrackProperty::LocalPosition,
                                       {{0, {0, 0, 0}, {1, 0, 0, 0}}, {1, {4, 0, 0}, {1, 0, 0, 0}}}));
    // Panel has no child named Glow, so this track finds no part. The other track of the same clip
    // must still move Panel.
    clip->SetTrack(eng::TransformTrack("Panel/Glow", eng::TrackProperty::LocalScale, {{0, {2, 2, 2}, {1, 0, 0, 0}}}));
    // The source is what lets the error name the clip's file.
    clip->SetSource("content/animations/Slide.json");
    auto& slide = animation.AddClip(clip);
    slide.SetEnabled(true);
    // Two samples are needed to show that the missing part is reported once and not on each
    // sample. Panel's x runs from 0 to 4 over one second, giving 1 and then 2.
    for (const float t : {0.25f, 0.5f}) {
        slide.SetTime(t);
        animation.Sample();
        EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().x, 4 * t);
    }
    const auto errors = log.OfType(eng::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find("LegacyAnimation on 'Popup': clip 'Slide' (content/animations/Slide.json) "
                                       "animates 'Panel/Glow'"),
              std::string::npos)
        << errors[0].condition;
}

TEST_F(LegacyAnimationTest, StatesDrivingOnePropertyMixByWeightAndALightOneBlendsWithTheCurrentValue) {
    // Both curves are flat, so the result depends on the weights alone and not on the time.
    auto& low = animation.AddClip(MoveX("Low", 1, 0, 0));
    auto& high = animation.AddClip(MoveX("High", 1, 10, 10));
    low.SetEnabled(true);
    high.SetEnabled(true);
    // Low keeps its starting weight. The expected value is the weighted mean (0 * 1 + 10 * 3) / 4
    // = 7.5.
    high.SetWeight(3);
    animation.Sample();
    EXPECT_FLOAT_EQ(X(), 7.5f);

    low.SetEnabled(false);
    // With a total weight below 1, the rest comes from the value the property already has: 2 *
    // 0.75 + 10 * 0.25 = 4.
    high.SetWeight(0.25f);
    // The earlier sample left x at 7.5, so a known starting value is set before blending with it.
    object.GetTransform().SetLocalPosition({2, 0, 0});
    animation.Sample();
    EXPECT_FLOAT_EQ(X(), 2 * 0.75f + 10 * 0.25f);
}

TEST_F(LegacyAnimationTest, AlphaAndNamedFloatsAreKeptInTheAnimationUntilTheUiCanTakeThem) {
    auto clip = std::make_shared<AnimationClip>("Glow", 1);
    clip->SetCurve(AnimatedProperty::Alpha, AnimationCurve({{0, 0}, {1, 1}}));
    // A Float curve needs a name of its own, which is the key for FloatValue. The alpha curve is
    // found under "alpha".
    clip->SetCurve(AnimatedProperty::Float, AnimationCurve({{0, 2}, {1, 4}}), "glow");
    auto& state = animation.AddClip(clip);
    // Adding a clip stores no values; they appear once an enabled state is sampled.
    EXPECT_FALSE(animation.FloatValue("alpha").has_value());

    state.SetNormalizedTime(0.5f);
    state.SetEnabled(true);
    animation.Sample();
    // The fallback of -1 lies outside both curves, so a missing value fails the check. Halfway,
    // alpha is 0.5 and glow, running from 2 to 4, is 3.
    EXPECT_FLOAT_EQ(animation.FloatValue("alpha").value_or(-1), 0.5f);
    EXPECT_FLOAT_EQ(animation.FloatValue("glow").value_or(-1), 3.0f);
    EXPECT_FALSE(animation.FloatValue("other").has_value());
}

TEST_F(LegacyAnimationTest, AnEulerCurveTurnsItsAxisAndKeepsTheOthers) {
    // The y angle is set beforehand so that a curve on z alone would be caught if it reset the
    // other axes. Halfway from 0 to 40 gives z = 20.
    object.GetTransform().SetLocalEulerAngles({0, 30, 0});
    auto clip = std::make_shared<AnimationClip>("Tilt", 1);
    clip->SetCurve(AnimatedProperty::LocalEulerAnglesZ, AnimationCurve({{0, 0}, {1, 40}}));
    auto& state = animation.AddClip(clip);
    state.SetNormalizedTime(0.5f);
    state.SetEnabled(true);
    animation.Sample();
    const glm::vec3 euler = object.GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3);
    EXPECT_NEAR(euler.y, 30, 1e-3);
    EXPECT_NEAR(euler.z, 20, 1e-3);
}

TEST_F(LegacyAnimationTest, PlayRunsTheClipOnGameTimeAndAOnceClipStopsOnItsLastPose) {
    animation.AddClip(MoveX("Move", 0.5f, 0, 10));
    ASSERT_TRUE(animation.Play("Move"));
    EXPECT_TRUE(animation.IsPlaying("Move"));
    // Half of the 0.5 s clip has passed, so x is halfway to 10.
    engine.Frame(0.25);
    EXPECT_NEAR(X(), 5, 1e-4);

    engine.GetTime().timeScale = 0;  // the game clock stopped: the clip holds
    engine.Frame(0.25);
    EXPECT_NEAR(X(), 5, 1e-4);

    engine.GetTime().timeScale = 1;
    // The stopped frame added nothing, so the clip time goes from 0.25 to 0.55 and passes the end
    // at 0.5. The last pose must still be applied before the clip stops, or x would stay short of
    // 10.
    engine.Frame(0.3);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FALSE(animation.IsPlaying("Move"));
    EXPECT_FLOAT_EQ(animation.GetState("Move")->Time(), 0);  // rewound for the next Play
}

TEST_F(LegacyAnimationTest, ALoopingClipStartsOverAtItsEnd) {
    auto clip = MoveX("Spin", 1, 0, 10);
    auto& state = animation.AddClip(clip);
    // The wrap mode is set on the state, after the clip has been added.
    state.SetWrapMode(eng::WrapMode::Loop);
    animation.Play("Spin");
    for (int i = 0; i < 5; ++i) engine.Frame(0.25);  // 1.25 s: once round and a quarter
    EXPECT_TRUE(animation.IsPlaying("Spin"));
    EXPECT_NEAR(X(), 2.5, 1e-3);
}

// One play mode and whether the clips on the same layer and on another layer should still be
// playing after it.
struct PlayModeCase {
    eng::PlayMode mode;
    bool sameLayerStillPlays;
    bool otherLayerStillPlays;
};

TEST_F(LegacyAnimationTest, PlayStopsTheClipsItsModeNames) {
    for (auto [mode, sameLayer, otherLayer] : std::vector<PlayModeCase>{
             {eng::PlayMode::StopSameLayer, false, true},
             {eng::PlayMode::StopAll, false, false},
         }) {
        // A new object for each mode, so that clips left playing by the first round cannot affect
        // the second.
        eng::SceneObject& o = eng::SceneObject::Create("Mixer");
        auto& a = o.AddComponent<LegacyAnimation>();
        a.AddClip(MoveX("A", 1, 0, 1));
        a.AddClip(MoveX("B", 1, 0, 1));
        // Overlay goes to layer 1 while A and B stay together on the default layer.
        a.AddClip(MoveX("Overlay", 1, 0, 1)).SetLayer(1);
        a.Play("B");
        a.Play("Overlay");
        // B shares A's layer and stops in both modes; Overlay stops only with StopAll.
        a.Play("A", mode);
        EXPECT_TRUE(a.IsPlaying("A"));
        EXPECT_EQ(a.IsPlaying("B"), sameLayer);
        EXPECT_EQ(a.IsPlaying("Overlay"), otherLayer);
    }
}

TEST_F(LegacyAnimationTest, PlayingAClipThatIsNotThereWritesAnErrorNamingTheObjectAndTheClip) {
    dwtest::LogCapture log;
    animation.AddClip(MoveX("Open", 1, 0, 1));
    // The misspelling is intended: only Open exists. Play returns false, starts nothing and logs
    // one error holding both names, so the typo can be traced.
    EXPECT_FALSE(animation.Play("Opne"));
    EXPECT_FALSE(animation.IsPlaying());
    auto errors = log.OfType(eng::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find("'Popup'"), std::string::npos) << errors[0].condition;
    EXPECT_NE(errors[0].condition.find("'Opne'"), std::string::npos) << errors[0].condition;
}

}  // namespace
