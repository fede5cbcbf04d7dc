// A blast's push on a body: falloff with distance, direction and point of application.
#include "engine/physics/explosion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "physics_fixture.h"

namespace {
using eng::physics::ExplosionImpulse;
using eng::physics::Rigidbody;

struct BlastCase {
    const char* name;
    float upwards;
    glm::vec3 centerOfMass;
    glm::vec3 closestPoint;
    std::optional<glm::vec3> impulse;  // nullopt: out of reach
};

// A blast of 10 at the origin reaching 4; bodies of radius 0.5 along +x.
TEST(ExplosionImpulseTest, FallsOffLinearlyToTheEdgeAndPushesFromTheBlastToTheNearestPoint) {
    const float shifted = 1 / std::sqrt(1.5f * 1.5f + 1);  // (1.5, 1) normalised
    const float shiftedStrength = 10 * (1 - std::sqrt(5.0f) / 4);
    const BlastCase cases[] = {
        {"at the centre of mass: straight up, full", 0, {0, 0, 0}, {0, 0, 0}, glm::vec3(0, 10, 0)},
        {"inside, off centre: towards the centre of mass", 0, {0.2f, 0, 0}, {0, 0, 0}, glm::vec3(9.5f, 0, 0)},
        {"half the radius away: half", 0, {2, 0, 0}, {1.5f, 0, 0}, glm::vec3(5, 0, 0)},
        {"at the edge: nothing left", 0, {4, 0, 0}, {3.5f, 0, 0}, glm::vec3(0, 0, 0)},
        {"beyond the edge: out of reach", 0, {4.01f, 0, 0}, {3.51f, 0, 0}, std::nullopt},
        {"upwards modifier 1: from one below, up and away", 1, {2, 0, 0}, {1.5f, 0, 0},
         glm::vec3(1.5f * shifted, shifted, 0) * shiftedStrength},
        {"upwards modifier pushes a body at the edge out of reach", 1, {4, 0, 0}, {3.5f, 0, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto push = ExplosionImpulse(10, {0, 0, 0}, 4, c.upwards, c.centerOfMass, c.closestPoint);
        ASSERT_EQ(push.has_value(), c.impulse.has_value());
        if (!push) continue;
        EXPECT_NEAR(push->impulse.x, c.impulse->x, 1e-4f);
        EXPECT_NEAR(push->impulse.y, c.impulse->y, 1e-4f);
        EXPECT_NEAR(push->impulse.z, c.impulse->z, 1e-4f);
        EXPECT_EQ(push->point, c.closestPoint);
    }
}

class ExplosionForceTest : public dwtest::PhysicsFixture {};

TEST_F(ExplosionForceTest, ABodyIsPushedFromItsNearestPointAndOneOutOfReachIsNot) {
    auto& near = MakeBall("Near", {2, 0, 0}, 0.5f, 2);
    near.SetUseGravity(false);
    auto& far = MakeBall("Far", {0, 0, 5}, 0.5f, 2);
    far.SetUseGravity(false);
    Step();
    for (auto* body : {&near, &far}) body->AddExplosionForce(10, {0, 0, 0}, 4);
    // 5 N·s on 2 kg through the centre: 2.5 m/s away, no spin.
    EXPECT_NEAR(near.Velocity().x, 2.5f, 1e-4f);
    EXPECT_NEAR(glm::length(near.AngularVelocity()), 0, 1e-5f);
    EXPECT_EQ(far.Velocity(), glm::vec3(0));
}

TEST_F(ExplosionForceTest, APushBesideTheCentreOfMassSetsTheBodySpinning) {
    // A long box lying along x, the blast beside its far end: the end is pushed, so it turns.
    auto& object = eng::SceneObject::Create("Plank");
    object.AddComponent<eng::physics::BoxCollider>().SetSize({4, 0.2f, 0.2f});
    auto& plank = object.AddComponent<Rigidbody>();
    plank.SetUseGravity(false);
    Step();
    plank.AddExplosionForce(10, {2, 0, -1}, 4);
    // Applied at (2, 0, -0.1) along +z, 2 m from the centre: it moves along +z and turns about y only.
    EXPECT_GT(plank.Velocity().z, 0);
    EXPECT_GT(std::abs(plank.AngularVelocity().y), 0.1f);
    EXPECT_NEAR(plank.AngularVelocity().x, 0, 1e-5f);
}

}  // namespace
