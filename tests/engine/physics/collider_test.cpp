// The colliders' shapes: their nearest points, and what the world makes of them.
#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include "engine/transform.h"
#include "physics_fixture.h"

namespace {
using namespace eng::physics;

class ColliderTest : public dwtest::PhysicsFixture {};

// Both points are in world space, whatever the place, turn and scale of the collider's object.
struct NearestCase {
    const char* name;
    glm::vec3 query;
    glm::vec3 expected;
};

void ExpectNearest(const Collider& collider, const std::vector<NearestCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 p = collider.ClosestPoint(c.query);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
    }
}

TEST_F(ColliderTest, TheNearestPointOfEachShapeTakesTheObjectsPlaceTurnAndScale) {
    // Each object at (10, 0, 0), scaled 2, its collider's centre 1 up in its own space (2 in the world).
    auto make = [](const char* name) -> eng::SceneObject& {
        auto& o = eng::SceneObject::Create(name);
        o.GetTransform().SetPosition({10, 0, 0});
        o.GetTransform().SetLocalScale({2, 2, 2});
        return o;
    };
    // Size 1 scaled by 2 reaches 1 from the centre (10, 2, 0), so the box spans x 9 to 11, y 1 to
    // 3 and z -1 to 1. Clamping (20, 10, 10) to those ranges gives the corner (11, 3, 1).
    auto& box = make("Box").AddComponent<BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetCenter({0, 1, 0});
    ExpectNearest(box, {{"beside a face", {20, 2, 0}, {11, 2, 0}},
                        {"beyond a corner", {20, 10, 10}, {11, 3, 1}},
                        {"inside: itself", {10.5f, 2.5f, 0}, {10.5f, 2.5f, 0}}});

    // The scaled radius is 0.5 * 2 = 1, so the top of the sphere is 1 above its centre at y = 2,
    // at y = 3.
    auto& sphere = make("Sphere").AddComponent<SphereCollider>();
    sphere.SetRadius(0.5f);
    sphere.SetCenter({0, 1, 0});
    ExpectNearest(sphere, {{"above", {10, 10, 0}, {10, 3, 0}}, {"inside: itself", {10, 2.5f, 0}, {10, 2.5f, 0}}});

    // Along x, turned a quarter about y so that its axis lies along the world's z.
    auto& capsuleObject = make("Capsule");
    capsuleObject.GetTransform().SetEulerAngles({0, 90, 0});
    // The centre is not set here, and the expected points put it at the object's own position (10,
    // 0, 0). The scaled radius 0.25 * 2 = 0.5 gives the point beside the middle.
    auto& capsule = capsuleObject.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetHeight(2);
    capsule.SetDirection(0);
    // The axis in the world; the tip is 2 along it (half the height, scaled 2).
    const glm::vec3 end = capsuleObject.GetTransform().Rotation() * glm::vec3(1, 0, 0);
    ExpectNearest(capsule, {{"beside the middle", {10, 10, 0}, {10, 0.5f, 0}},
                            {"beyond an end, along the axis", glm::vec3(10, 0, 0) + end * 10.0f, glm::vec3(10, 0, 0) + end * 2.0f}});
}

TEST_F(ColliderTest, SizesOutsideTheirRangeAreRefused) {
    auto& o = eng::SceneObject::Create("Shapes");
    auto& box = o.AddComponent<BoxCollider>();
    // One zero side is enough to refuse the whole size.
    EXPECT_THROW(box.SetSize({1, 0, 1}), std::invalid_argument);
    auto& sphere = o.AddComponent<SphereCollider>();
    EXPECT_THROW(sphere.SetRadius(0), std::invalid_argument);
    auto& capsule = o.AddComponent<CapsuleCollider>();
    EXPECT_THROW(capsule.SetRadius(-1), std::invalid_argument);
    EXPECT_THROW(capsule.SetHeight(-1), std::invalid_argument);
    // Directions are axis indices, 0 for x up to 2 for z, so 3 is the first invalid one.
    EXPECT_THROW(capsule.SetDirection(3), std::invalid_argument);
}

TEST_F(ColliderTest, ATriggerIsPassedThroughAndAColliderLeavesWithItsObject) {
    auto& trigger = MakeBox("Trigger", {0, -0.5f, 0}, {10, 1, 10});
    trigger.SetTrigger(true);
    auto& ground = MakeBox("Ground", {0, -5.5f, 0}, {10, 1, 10});
    Rigidbody& ball = MakeBall("Ball", {0, 1, 0}, 0.5f);
    Step(100);
    EXPECT_NEAR(ball.GetTransform().Position().y, -4.5f, 0.02f) << "through the trigger onto the ground";

    ground.GameObject().SetActive(false);
    // A body that has come to rest may be asleep and would then hang in place, so it is woken to
    // notice that its support is gone.
    ball.WakeUp();
    Step(20);
    // Resting height was -4.5, so a centre below -5 can only mean that the ball is falling through
    // where the ground was.
    EXPECT_LT(ball.GetTransform().Position().y, -5) << "the ground's collider left with its object";
}

}  // namespace
