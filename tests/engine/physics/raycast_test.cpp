// Rays against hand-placed colliders: what is hit, where, facing which way, how far.
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include "engine/layers.h"
#include "physics_fixture.h"

namespace {
using namespace eng::physics;

class RaycastTest : public dwtest::PhysicsFixture {
protected:
    // The wall fills x and y from −1 to 1 and z from 4 to 6; the ball spans x from 2 to 4. The
    // distances expected below follow from these faces.
    RaycastTest() {
        wall = &MakeBox("Wall", {0, 0, 5}, {2, 2, 2});
        ball = &MakeBall("Ball", {3, 0, 0}, 1);
        // Keeps the ball from falling during the steps. Even one step's drop of 0.004 would tilt
        // the expected normal by more than the tolerance of 1e-4.
        ball->SetKinematic(true);
    }
    BoxCollider* wall;
    Rigidbody* ball;
};

// One ray and what it should find. For a miss, the point, normal and distance are left empty and
// not compared.
struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    const char* hitObject;  // null: a miss
    glm::vec3 point;
    glm::vec3 normal;
    float distance;
};

TEST_F(RaycastTest, ARayHitsTheNearestColliderWithItsPointNormalAndDistance) {
    const float inf = std::numeric_limits<float>::infinity();
    // Distances follow from the faces: from y = 10 down to the wall's top at y = 1 is 9, and a
    // limit of 3.9 stops short of the face at z = 4. A ray that starts inside the ball reports
    // neither the ball's near side nor its far side.
    const RayCase cases[] = {
        {"a static box's near face", {0, 0, 0}, {0, 0, 1}, inf, "Wall", {0, 0, 4}, {0, 0, -1}, 4},
        {"a body's sphere", {0, 0, 0}, {1, 0, 0}, inf, "Ball", {2, 0, 0}, {-1, 0, 0}, 2},
        {"the box from above, off centre", {0.5f, 10, 5.5f}, {0, -1, 0}, inf, "Wall", {0.5f, 1, 5.5f}, {0, 1, 0}, 9},
        {"just short of the box", {0, 0, 0}, {0, 0, 1}, 3.9f, nullptr, {}, {}, 0},
        {"from inside the ball: not the ball itself", {3, 0, 0}, {1, 0, 0}, inf, nullptr, {}, {}, 0},
        {"nothing that way", {0, 0, 0}, {0, 0, -1}, inf, nullptr, {}, {}, 0},
        {"from beside the box, towards it", {3, 0, 5}, {-1, 0, 0}, inf, "Wall", {1, 0, 5}, {1, 0, 0}, 2},
    };
    Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = Physics::Raycast({c.origin, c.direction}, c.maxDistance);
        // Checks hit or miss first. It is fatal because the lines below dereference the hit, so a
        // mismatch ends the whole test, not just this case.
        ASSERT_EQ(hit.has_value(), c.hitObject != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider->GameObject().Name(), c.hitObject);
        EXPECT_NEAR(glm::length(hit->point - c.point), 0, 1e-4f);
        EXPECT_NEAR(glm::length(hit->normal - c.normal), 0, 1e-4f);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    }
}

TEST_F(RaycastTest, AHitNamesTheBodyOfAColliderOnOneAndNoneForAStaticOne) {
    // No step has run yet: colliders can be found by rays as soon as they are created.
    const auto onBall = Physics::Raycast({{0, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(onBall);
    EXPECT_EQ(onBall->rigidbody, ball);
    EXPECT_EQ(onBall->collider, ball->GetComponent<SphereCollider>());
    const auto onWall = Physics::Raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(onWall);
    EXPECT_EQ(onWall->rigidbody, nullptr);
    EXPECT_EQ(onWall->collider, wall);
}

TEST_F(RaycastTest, ALayerLeftOutOfTheMaskIsSeenThrough) {
    auto& behind = MakeBox("Behind", {0, 0, 10}, {2, 2, 2});
    wall->GameObject().SetLayer(8);
    // Layer n is bit n of the mask, so this clears bit 8 and keeps the rest.
    const std::uint32_t allButEight = kAllLayers & ~(1u << 8);
    // The ray passes the wall at z = 4 and reaches the box behind, whose near face is at z = 9.
    // The layer change counts without a step in between, unlike a change of position.
    const auto hit = Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 100, allButEight);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &behind);
    const auto onlyEight = Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 100, 1u << 8);
    ASSERT_TRUE(onlyEight);
    EXPECT_EQ(onlyEight->collider, wall);
}

TEST_F(RaycastTest, AColliderMovedSinceTheLastStepIsHitWhereItWasUntilTheNextStep) {
    Step();
    wall->GetTransform().SetPosition({0, 0, 8});
    // The wall's near face is now at z = 7, but the query still sees the place taken up in the
    // last step, at z = 4.
    EXPECT_NEAR(Physics::Raycast({{0, 0, 0}, {0, 0, 1}})->distance, 4, 1e-4f);
    Step();
    EXPECT_NEAR(Physics::Raycast({{0, 0, 0}, {0, 0, 1}})->distance, 7, 1e-4f);
}

}  // namespace
