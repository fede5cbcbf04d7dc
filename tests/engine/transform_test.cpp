/*
 * Checks a transform's position, rotation and scale, locally and through a parent, against values
 * worked out by hand. The expected numbers fix the conventions: forward is +z, up is +y, angles
 * are in degrees, and a yaw of 90 turns forward to +x. World setters are checked by reading back
 * the local values they must produce under the parent. Vectors are compared through Near, since
 * rotations leave small float errors.
 */
#include "engine/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace {

using eng::Engine;
using eng::SceneObject;

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    // Each component must be within eps by itself; returning an AssertionResult lets a failing
    // EXPECT_TRUE print both vectors.
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

TEST(Transform, WorldValuesComeThroughTheParentChain) {
    Engine engine;
    auto& parent = SceneObject::Create("parent");
    auto& child = SceneObject::Create("child", &parent);
    parent.GetTransform().SetLocalPosition({0, 1, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 3, 4});
    child.GetTransform().SetLocalPosition({0, 0, 1});

    EXPECT_TRUE(Near(child.GetTransform().Position(), {4, 1, 0}));  // one forward, scaled by z, turned to +x
    EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.GetTransform().LossyScale(), {2, 3, 4}));

    // The way back undoes the parent in reverse order: minus its position leaves (0, 0, 8), the
    // inverse yaw makes that (-8, 0, 0), and dividing by the x scale of 2 gives -4.
    child.GetTransform().SetPosition({0, 1, 8});
    EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {-4, 0, 0}));
    // The w of 1 marks a point, so the matrix's translation counts; with 0 it would be dropped.
    EXPECT_TRUE(Near(glm::vec3(parent.GetTransform().WorldToLocal() * glm::vec4(0, 1, 8, 1)), {-4, 0, 0}));
    EXPECT_TRUE(Near(glm::vec3(child.GetTransform().LocalToWorld() * glm::vec4(0, 0, 0, 1)), {0, 1, 8}));
}

TEST(Transform, SettingTheWorldRotationUnderARotatedParent) {
    Engine engine;
    auto& parent = SceneObject::Create("parent");
    auto& child = SceneObject::Create("child", &parent);
    parent.GetTransform().SetEulerAngles({0, 45, 0});
    child.GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));
    // The parent already supplies 45 of the 90 degrees, so the local yaw must be the remaining 45.
    EXPECT_TRUE(Near(child.GetTransform().LocalEulerAngles(), {0, 45, 0}));
}

TEST(Transform, EulerAnglesYawAboutWorldUpPitchDownAndRollAboutTheOwnForward) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 up;
    };
    // The last case pins the order, roll before yaw: rolling 30 tips up to (-sin 30, cos 30, 0),
    // and the yaw of 90 then carries -x to +z, giving (0, cos 30, sin 30).
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // positive pitch looks down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll leaves the view direction alone
        {{0, 90, 30}, {1, 0, 0}, {0, std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f))}},
    };
    Engine engine;
    auto& o = SceneObject::Create("o");
    for (const Case& c : cases) {
        o.GetTransform().SetEulerAngles(c.euler);
        EXPECT_TRUE(Near(o.GetTransform().Forward(), c.forward)) << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        EXPECT_TRUE(Near(o.GetTransform().Up(), c.up)) << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

TEST(Transform, EulerAnglesComeBackAsSetWithinZeroTo360) {
    const glm::vec3 cases[] = {{10, 20, 30}, {-30, 200, 45}, {80, 359, 1}, {0, -90, 0}, {45, 0, -170}};
    for (glm::vec3 e : cases) {
        glm::vec3 back = eng::QuatToEuler(eng::EulerToQuat(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Same rotation, whatever the representation.
        glm::quat a = eng::EulerToQuat(e), b = eng::EulerToQuat(back);
        // A quaternion and its negation are the same rotation, so a dot product of -1 is as good a
        // match as 1.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
        // Near a pitch of 90 yaw and roll turn about the same axis and can be traded for each
        // other, so there only the rotation can be compared, not the angles.
        if (std::abs(e.x) < 89) {
            // fmod keeps the sign of its first argument, so 360 is added first: -30 becomes 330,
            // and 10 becomes 370 and then 10 again.
            glm::vec3 wrapped = {std::fmod(e.x + 360, 360.0f), std::fmod(e.y + 360, 360.0f), std::fmod(e.z + 360, 360.0f)};
            EXPECT_TRUE(Near(back, wrapped, 1e-2f)) << "angles outside gimbal lock come back as written";
        }
    }
}

TEST(Transform, LookAtTurnsForwardToTheTargetKeepingUpright) {
    Engine engine;
    auto& camera = SceneObject::Create("camera");
    camera.GetTransform().SetPosition({0, 5, -5});
    camera.GetTransform().LookAt({0, 0, 0});
    EXPECT_TRUE(Near(camera.GetTransform().Forward(), glm::normalize(glm::vec3(0, -1, 1))));
    EXPECT_NEAR(camera.GetTransform().Right().y, 0.0f, 1e-5f) << "no roll";
    // A level right axis alone would also fit a camera hanging upside down; this rules that out.
    EXPECT_GT(camera.GetTransform().Up().y, 0.0f);
}

TEST(Transform, LookingStraightUpOrDownGivesAValidRotation) {
    Engine engine;
    auto& o = SceneObject::Create("o");
    o.GetTransform().SetEulerAngles({0, 90, 0});
    // The view direction is now parallel to world up, so the two no longer define a right axis and
    // the heading from before the call, +x, has to settle the roll.
    o.GetTransform().LookAt({0, -10, 0});
    glm::quat q = o.GetTransform().Rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
    EXPECT_TRUE(Near(o.GetTransform().Forward(), {0, -1, 0}));
    EXPECT_TRUE(Near(o.GetTransform().Up(), {1, 0, 0})) << "the old heading becomes up";

    glm::quat before = o.GetTransform().Rotation();
    // The direction to its own position has zero length and can't be normalized, so the rotation
    // must stay exactly as it was.
    o.GetTransform().LookAt(o.GetTransform().Position());
    EXPECT_EQ(o.GetTransform().Rotation(), before) << "looking at itself changes nothing";
}

TEST(Transform, LocalRotationIsKeptNormalized) {
    Engine engine;
    auto& o = SceneObject::Create("o");
    // The constructor takes w first, so this is the identity rotation at length 2.
    o.GetTransform().SetLocalRotation(glm::quat(2, 0, 0, 0));
    EXPECT_FLOAT_EQ(glm::length(o.GetTransform().LocalRotation()), 1.0f);
}

}  // namespace
