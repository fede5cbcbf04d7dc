// Transform tracks: lerped vectors and slerped rotations at exact times, and the mirror
// image of a part's path.
#include "engine/animation/transform_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using eng::TrackKey;
using eng::TrackProperty;
using eng::TransformTrack;

TrackKey At(float time, glm::vec3 v) { return TrackKey{time, v, {1, 0, 0, 0}}; }
TrackKey Turn(float time, float degreesAboutZ) {
    const float half = glm::radians(degreesAboutZ) / 2;
    return TrackKey{time, glm::vec3(0), glm::quat(std::cos(half), 0, 0, std::sin(half))};
}

TEST(TransformTrack, VectorsAreLerpedBetweenKeysAndHeldOutsideThem) {
    const TransformTrack track("Hips", TrackProperty::LocalPosition,
                               {At(0.5f, {0, 1, 0}), At(1.5f, {2, 0, -4}), At(2, {2, 0, 0})});
    struct Case {
        float time;
        glm::vec3 expected;
    };
    for (const Case& c : std::vector<Case>{{0, {0, 1, 0}},           // before the first key: the first value
                                           {0.5f, {0, 1, 0}},        // on a key
                                           {0.75f, {0.5f, 0.75f, -1}},  // a quarter of the first span
                                           {1.75f, {2, 0, -2}},      // half the second
                                           {3, {2, 0, 0}}}) {        // after the last key: the last value
        const glm::vec3 v = track.SampleVector(c.time);
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.time;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.time;
        EXPECT_FLOAT_EQ(v.z, c.expected.z) << c.time;
    }
}

TEST(TransformTrack, RotationsAreSlerpedSoTheAngleGrowsEvenly) {
    // 0° to 120° about z: a lerp of the quaternions would give 49.1° at a third of the way,
    // a slerp exactly 40°.
    const TransformTrack track("Hips/Spine", TrackProperty::LocalRotation, {Turn(0, 0), Turn(0.3f, 120)});
    const glm::quat third = track.SampleRotation(0.1f);
    EXPECT_NEAR(third.w, std::cos(glm::radians(20.0f)), 1e-6f);
    EXPECT_NEAR(third.z, std::sin(glm::radians(20.0f)), 1e-6f);
    EXPECT_NEAR(third.x, 0, 1e-6f);
}

TEST(TransformTrack, AKeyOnTheFarSideOfTheSphereIsTurnedTheShortWay) {
    // -q is the same rotation as q; slerping toward it as written would turn 350° instead of 10°.
    TrackKey far = Turn(1, 10);
    far.rotation = -far.rotation;
    const TransformTrack track("", TrackProperty::LocalRotation, {Turn(0, 0), far});
    const glm::quat half = track.SampleRotation(0.5f);
    EXPECT_NEAR(std::abs(half.w), std::cos(glm::radians(2.5f)), 1e-6f);
    EXPECT_NEAR(std::abs(half.z), std::sin(glm::radians(2.5f)), 1e-6f);
}

TEST(TransformTrack, KeysMustBeFiniteInAscendingOrderAndRotationsNotZero) {
    const glm::vec3 nan(std::nanf(""));
    EXPECT_THROW(TransformTrack("A", TrackProperty::LocalScale, {}), std::invalid_argument);
    EXPECT_THROW(TransformTrack("A", TrackProperty::LocalScale, {At(1, {1, 1, 1}), At(1, {1, 1, 1})}),
                 std::invalid_argument);
    EXPECT_THROW(TransformTrack("A", TrackProperty::LocalPosition, {At(0, nan)}), std::invalid_argument);
    EXPECT_THROW(TransformTrack("A", TrackProperty::LocalRotation, {TrackKey{0, {}, glm::quat(0, 0, 0, 0)}}),
                 std::invalid_argument);
}

TEST(MirrorPath, LeftAndRightPartsSwapAtEveryLevelAndOtherNamesStay) {
    struct Case {
        const char* path;
        const char* mirrored;
    };
    for (const Case& c : std::vector<Case>{{"", ""},
                                           {"Hips", "Hips"},
                                           {"Hips/Spine/UpperArm.L", "Hips/Spine/UpperArm.R"},
                                           {"Hips/UpperLeg.R/LowerLeg.R/Foot.R", "Hips/UpperLeg.L/LowerLeg.L/Foot.L"},
                                           {"Arm.L/Hand.R", "Arm.R/Hand.L"},
                                           {".L", ".R"},
                                           {"L", "L"},
                                           {"Ankle.LR", "Ankle.LR"},
                                           {"Hand.l", "Hand.l"}}) {
        EXPECT_EQ(eng::MirrorPath(c.path), c.mirrored) << c.path;
    }
}

}  // namespace
