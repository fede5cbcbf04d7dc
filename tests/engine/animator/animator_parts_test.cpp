// An animator moving the parts of an articulated figure by path: sampling at exact times,
// cross-fades that lerp positions and slerp rotations by the fade's weight, the "mirror"
// parameter, speeds, and a path that names no part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animator/animator_fixture.h"
#include "engine/support/log_capture.h"
#include "engine/transform.h"
#include "engine/ui/object_path.h"

namespace {

using animatortest::AnimatorTest;
using eng::TrackKey;
using eng::TrackProperty;
using eng::TransformTrack;

// glm::angleAxis wants radians and a unit axis, which kX and kZ are.
glm::quat About(glm::vec3 axis, float degrees) { return glm::angleAxis(glm::radians(degrees), axis); }
const glm::vec3 kX(1, 0, 0), kZ(0, 0, 1);

// A key has room for both a vector and a rotation. This fills the rotation and leaves the vector
// at zero, for use in LocalRotation tracks.
TrackKey Rot(float time, glm::quat q) { return TrackKey{time, glm::vec3(0), q}; }
// The rotation is filled with the identity, written w first, for use in position and scale tracks.
TrackKey Vec(float time, glm::vec3 v) { return TrackKey{time, v, {1, 0, 0, 0}}; }

// The tolerance absorbs float rounding in blended values such as 1 - 0.2w; exact comparison would
// make these tests brittle.
void ExpectVec(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}
void ExpectRot(glm::quat actual, glm::quat expected, const std::string& what) {
    // A quaternion and its negation describe one rotation. Without the flip, an equal pose with
    // opposite signs would fail the four comparisons below.
    if (glm::dot(actual, expected) < 0) actual = -actual;  // the same rotation
    EXPECT_NEAR(actual.w, expected.w, 1e-5f) << what;
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Fighter → Hips → Spine → UpperArm.L / UpperArm.R, Hips → UpperLeg.L / UpperLeg.R, at rest.
class AnimatorPartsTest : public AnimatorTest {
protected:
    // Parents are made before their children because Part needs the parent object. The offsets are
    // the rest pose that tests expect of parts no clip drives.
    AnimatorPartsTest() {
        eng::SceneObject& hips = Part("Hips", object, {0, 1, 0});
        eng::SceneObject& spine = Part("Spine", hips, {0, 0.2f, 0});
        Part("UpperArm.L", spine, {-0.2f, 0.3f, 0});
        Part("UpperArm.R", spine, {0.2f, 0.3f, 0});
        Part("UpperLeg.L", hips, {-0.1f, 0, 0});
        Part("UpperLeg.R", hips, {0.1f, 0, 0});
    }
    eng::SceneObject& Part(const char* name, eng::SceneObject& parent, glm::vec3 at) {
        eng::SceneObject& part = eng::SceneObject::Create(name);
        part.SetParent(&parent);
        // Set after the parent, so the offset is relative to it.
        part.GetTransform().SetLocalPosition(at);
        return part;
    }
    // The path must name a part that exists, since the lookup's result is used without a check. It
    // starts below the fighter, as track paths do.
    eng::Transform& At(const char* path) { return eng::ui::FindByPath(object, path)->GetTransform(); }

    // A clip of `length` seconds with the given tracks.
    std::shared_ptr<eng::AnimationClip> Clip(const char* name, float length, std::vector<TransformTrack> tracks) {
        auto clip = std::make_shared<eng::AnimationClip>(name, length);
        // Tracks for one path with different properties live side by side: the mirror test gives
        // Hips both a position and a scale.
        for (auto& track : tracks) clip->SetTrack(std::move(track));
        // The shelf is keyed by name, so a clip called "Kick" replaces the one the base fixture
        // put there.
        shelf.Put(clip);
        // The shelf and the caller share this clip, so a change made through the result, such as
        // SetSource, reaches the clip the controller gets.
        return clip;
    }
    // Stand and Kick must be on the shelf as the test wants them before this call. Idle1 is listed
    // first and plays until a test asks for Kik1. The extra parameters are pasted into the JSON
    // array as they are, and an empty string leaves the array empty.
    void TwoStates(const char* extraParameters = "") {
        Use(std::string(R"({"parameters": [)") + extraParameters + R"(],
          "states": [{"name": "Idle1", "clip": "Stand", "loop": true}, {"name": "Kik1", "clip": "Kick"}]})");
    }
};

TEST_F(AnimatorPartsTest, TracksSetEachPartAtItsPathAtExactTimes) {
    // Without tracks, Stand moves nothing, so each change below comes from the kick.
    Clip("Stand", 1, {});
    Clip("Kick", 1,
         {TransformTrack("Hips/Spine/UpperArm.L", TrackProperty::LocalRotation, {Rot(0, About(kZ, 0)), Rot(1, About(kZ, 90))}),
          TransformTrack("Hips", TrackProperty::LocalPosition, {Vec(0, {0, 1, 0}), Vec(0.5f, {0, 0.8f, 0.4f})}),
          TransformTrack("Hips/Spine", TrackProperty::LocalScale, {Vec(0, {1, 1, 1}), Vec(1, {1, 2, 1})})});
    TwoStates();
    animator.Play("Kik1");
    struct Expected {
        float armDegrees;
        glm::vec3 hips;
        float spineScaleY;
    };
    // At 0.25 s the arm has turned a quarter of 90 degrees, 22.5. The hips' keys end at 0.5 s, so
    // they are half way, at (0, 0.9, 0.2), and the spine's scale has gone a quarter of the way
    // from 1 to 2, to 1.25.
    const std::vector<Expected> afterFrame = {
        {22.5f, {0, 0.9f, 0.2f}, 1.25f},  // 0.25 s: a quarter of the turn, half of the hips' move
        {45, {0, 0.8f, 0.4f}, 1.5f},      // 0.5 s: the hips' last key
        {67.5f, {0, 0.8f, 0.4f}, 1.75f},  // 0.75 s: held after it
        {90, {0, 0.8f, 0.4f}, 2},         // the end
    };
    // Row i is checked at (i + 1) × 0.25 s, as the frame runs before the checks.
    for (std::size_t i = 0; i < afterFrame.size(); ++i) {
        Frames(1);
        const std::string frame = "frame " + std::to_string(i);
        ExpectRot(At("Hips/Spine/UpperArm.L").LocalRotation(), About(kZ, afterFrame[i].armDegrees), frame);
        ExpectVec(At("Hips").LocalPosition(), afterFrame[i].hips, frame);
        EXPECT_FLOAT_EQ(At("Hips/Spine").LocalScale().y, afterFrame[i].spineScaleY) << frame;
    }
    ExpectVec(At("Hips/Spine/UpperArm.R").LocalPosition(), {0.2f, 0.3f, 0}, "a part no track names stays");
}

TEST_F(AnimatorPartsTest, APathThatNamesNoPartIsReportedOnceWithTheClipFileAndTheRestStillPlays) {
    dwtest::LogCapture log;
    Clip("Stand", 1, {});
    // The bad path comes before the good one, so a track that cannot be resolved must be passed
    // over without ending the work on the rest.
    Clip("Kick", 1,
         {TransformTrack("Hips/Tail", TrackProperty::LocalRotation, {Rot(0, About(kX, 10))}),
          TransformTrack("Hips", TrackProperty::LocalPosition, {Vec(0, {0, 0.5f, 0})})})
        ->SetSource("content/animations/Kick.json");
    TwoStates();
    animator.Play("Kik1");
    Frames(3);
    // Playing the clip again gives the missing part a second chance to be reported. One error
    // after five frames and two plays shows it is logged neither per frame nor per play.
    animator.Play("Kik1");
    Frames(2);
    const auto errors = log.OfType(eng::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The message names the clip, its file, the path and the object searched, which is enough to
    // find the wrong track.
    EXPECT_NE(errors[0].condition.find("clip 'Kick' (content/animations/Kick.json) animates 'Hips/Tail', which names "
                                       "no object below 'Fighter'"),
              std::string::npos)
        << errors[0].condition;
    // The track has a single key, whose value holds for the whole clip.
    EXPECT_FLOAT_EQ(At("Hips").LocalPosition().y, 0.5f);
}

TEST_F(AnimatorPartsTest, ACrossFadeLerpsPositionsAndSlerpsRotationsByItsWeight) {
    Clip("Stand", 1,
         {TransformTrack("Hips/Spine/UpperArm.L", TrackProperty::LocalRotation, {Rot(0, About(kZ, 0))}),
          TransformTrack("Hips", TrackProperty::LocalPosition, {Vec(0, {0, 1, 0})})});
    // The kick also bends the left leg, which standing leaves alone: it starts from where it is.
    Clip("Kick", 1,
         {TransformTrack("Hips/Spine/UpperArm.L", TrackProperty::LocalRotation, {Rot(0, About(kZ, 80))}),
          TransformTrack("Hips", TrackProperty::LocalPosition, {Vec(0, {0.4f, 0.8f, 0})}),
          TransformTrack("Hips/UpperLeg.L", TrackProperty::LocalRotation, {Rot(0, About(kX, 60))})});
    TwoStates();
    Frames(1);
    // Standing does not drive this leg, so the angle set by hand survives and becomes the start of
    // the leg's blend.
    At("Hips/UpperLeg.L").SetLocalRotation(About(kX, 20));
    animator.CrossFade("Kik1", 1);
    // Weight w after each 0.25 s frame: the arm at 80w degrees (slerp: the angle grows
    // evenly), the hips at (0.4w, 1 - 0.2w, 0), the leg from 20 to 60 degrees.
    for (const float w : {0.25f, 0.5f, 0.75f, 1.0f}) {
        Frames(1);
        const std::string at = "weight " + std::to_string(w);
        ExpectRot(At("Hips/Spine/UpperArm.L").LocalRotation(), About(kZ, 80 * w), at);
        ExpectVec(At("Hips").LocalPosition(), {0.4f * w, 1 - 0.2f * w, 0}, at);
        // At weight 0.5 the leg is at 20 + 40 × 0.5 = 40 degrees. Fading from the rest pose
        // instead would give 30.
        ExpectRot(At("Hips/UpperLeg.L").LocalRotation(), About(kX, 20 + 40 * w), at);
    }
    // Four frames of 0.25 s use up the 1 s fade, so the transition ends on the frame that reaches
    // full weight.
    EXPECT_FALSE(animator.IsInTransition(0));
}

TEST_F(AnimatorPartsTest, AFadeInterruptedHalfWayStartsTheNextFromThePoseItReached) {
    Clip("Stand", 1, {TransformTrack("Hips/Spine/UpperArm.L", TrackProperty::LocalRotation, {Rot(0, About(kZ, 0))})});
    Clip("Kick", 1, {TransformTrack("Hips/Spine/UpperArm.L", TrackProperty::LocalRotation, {Rot(0, About(kZ, 80))})});
    TwoStates();
    Frames(1);
    animator.CrossFade("Kik1", 1);
    Frames(2);  // half way: 40 degrees
    // This fade lasts 0.5 s, so one frame brings it to weight 0.5: half way from 40 back to 0 is
    // 20. Starting from the kick's own 80 degrees would leave the arm at 40.
    animator.CrossFade("Idle1", 0.5f);
    Frames(1);  // half of the way back from 40
    ExpectRot(At("Hips/Spine/UpperArm.L").LocalRotation(), About(kZ, 20), "from the reached pose");
}

TEST_F(AnimatorPartsTest, MirrorPlaysARightSidedPoseOnTheLeftMirroredAcrossTheFiguresYZPlane) {
    // The four numbers are not of unit length (their squares add up to 0.93), so they are
    // normalized to make a rotation.
    const glm::quat kick = glm::normalize(glm::quat(0.8f, 0.3f, 0.4f, 0.2f));  // (w, x, y, z): turns about every axis
    Clip("Stand", 1, {});
    Clip("Kick", 1,
         {TransformTrack("Hips/UpperLeg.R", TrackProperty::LocalRotation, {Rot(0, kick)}),
          TransformTrack("Hips/UpperLeg.R", TrackProperty::LocalPosition, {Vec(0, {0.15f, 0.05f, 0.1f})}),
          TransformTrack("Hips", TrackProperty::LocalPosition, {Vec(0, {0.3f, 1, 0.2f})}),
          TransformTrack("Hips", TrackProperty::LocalScale, {Vec(0, {1.1f, 1, 1})})});
    // The parameter gives no default and starts out false, as the unmirrored checks after the
    // first frame show.
    TwoStates(R"({"name": "mirror", "type": "bool"})");
    animator.Play("Kik1");
    Frames(1);
    ExpectRot(At("Hips/UpperLeg.R").LocalRotation(), kick, "unmirrored");
    ExpectVec(At("Hips/UpperLeg.L").LocalPosition(), {-0.1f, 0, 0}, "unmirrored: the left leg rests");

    // The right leg goes back to rest by hand, because the animator leaves undriven parts where
    // they are. Any later write to it would then show up in the checks below.
    At("Hips/UpperLeg.R").SetLocalRotation({1, 0, 0, 0});
    At("Hips/UpperLeg.R").SetLocalPosition({0.1f, 0, 0});
    // The flag takes effect on the next frame, with no need to play the state again.
    animator.SetBool("mirror", true);
    Frames(1);
    // Reflection across the YZ plane keeps w and x of a rotation and negates y and z, while a
    // position negates only x: 0.15 on the right becomes -0.15 on the left.
    ExpectRot(At("Hips/UpperLeg.L").LocalRotation(), glm::quat(kick.w, kick.x, -kick.y, -kick.z), "mirrored");
    ExpectVec(At("Hips/UpperLeg.L").LocalPosition(), {-0.15f, 0.05f, 0.1f}, "mirrored");
    ExpectVec(At("Hips/UpperLeg.R").LocalPosition(), {0.1f, 0, 0}, "the right leg is no longer driven");
    ExpectRot(At("Hips/UpperLeg.R").LocalRotation(), {1, 0, 0, 0}, "the right leg is no longer driven");
    // Hips has no left or right twin, so its track stays on the same part and x changes sign, from
    // 0.3 to -0.3.
    ExpectVec(At("Hips").LocalPosition(), {-0.3f, 1, 0.2f}, "a middle part mirrors in place");
    ExpectVec(At("Hips").LocalScale(), {1.1f, 1, 1}, "scale is its own mirror image");
}

TEST_F(AnimatorPartsTest, OnlyABoolNamedMirrorMirrors) {
    Clip("Stand", 1, {});
    Clip("Kick", 1, {TransformTrack("Hips", TrackProperty::LocalPosition, {Vec(0, {0.3f, 1, 0})})});
    // The int has a nonzero default, so code that looked only at the name, or read the value as
    // true, would put x at -0.3.
    TwoStates(R"({"name": "mirror", "type": "int", "default": 1})");
    animator.Play("Kik1");
    Frames(1);
    EXPECT_FLOAT_EQ(At("Hips").LocalPosition().x, 0.3f);
}

struct SpeedCase {
    float animatorSpeed;
    float stateSpeed;
    float pace;  // the value of the state's speed parameter
    float expectedNormalized;  // after one 0.125 s frame of a 1 s clip
};

// The clips have no tracks here, so the figure stays still and only the clock is measured.
class AnimatorSpeedTest : public AnimatorPartsTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeedTest, TheAnimatorsSpeedTheStatesSpeedAndItsSpeedParameterMultiply) {
    const SpeedCase& c = GetParam();
    Clip("Stand", 1, {});
    Clip("Kick", 1, {});
    // The state's speed is written into the JSON as text, such as 0.500000, while the parameter is
    // named there and gets its value later through SetFloat.
    Use(R"({"parameters": [{"name": "pace", "type": "float", "default": 1}],
      "states": [{"name": "Idle1", "clip": "Stand", "loop": true},
                 {"name": "Kik1", "clip": "Kick", "speed": )" + std::to_string(c.stateSpeed) +
        R"(, "speedParameter": "pace"}]})");
    animator.SetSpeed(c.animatorSpeed);
    animator.SetFloat("pace", c.pace);
    animator.Play("Kik1");
    Frames(1, 0.125);
    const eng::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, c.expectedNormalized);
    // The multiplier reported is the parameter after clamping: a pace of -2 reads as 0, not -2.
    EXPECT_FLOAT_EQ(info.speedMultiplier, std::max(0.0f, c.pace));
}

// With all three factors, 0.125 s × 2 × 0.5 × 3 gives 0.375. In the last two rows the parameter's
// factor is 0, so the product is 0 whatever the other speeds are.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorSpeedTest,
                         ::testing::Values(SpeedCase{1, 1, 1, 0.125f},      // the clip's own pace
                                           SpeedCase{2, 1, 1, 0.25f},       // the animator's speed
                                           SpeedCase{1, 0.5f, 1, 0.0625f},  // the state's
                                           SpeedCase{1, 1, 3, 0.375f},      // the parameter's
                                           SpeedCase{2, 0.5f, 3, 0.375f},   // all three multiply
                                           SpeedCase{1, 1, 0, 0},           // 0 holds the state still
                                           SpeedCase{1, 1, -2, 0}));        // no reverse: below 0 holds too

}  // namespace
