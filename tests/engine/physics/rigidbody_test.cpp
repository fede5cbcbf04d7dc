// Bodies stepped by the frame loop: falling, resting, sleeping, following their objects.
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace {
using eng::physics::Rigidbody;

class RigidbodyTest : public dwtest::PhysicsFixture {};

TEST_F(RigidbodyTest, ABodyFallsOntoAStaticBoxAndFallsAsleepThere) {
    // Its top face is at y = 0, so a ball of radius 0.5 comes to rest with its centre at 0.5.
    MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& ball = MakeBall("Ball", {0, 3, 0}, 0.5f);
    Step(10);
    // Ten steps lower it by 9.81 · 0.0004 · 55 = 0.216, to about 2.784, still well above the
    // ground. The velocity has grown for 0.2 s.
    EXPECT_NEAR(ball.GetTransform().Position().y, FallenHeight(3, 10), 1e-4f);
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.2f, 1e-4f);
    EXPECT_FALSE(ball.IsSleeping());

    int steps = 10;
    // The bound of 500 steps, 10 s of simulated time, turns a ball that never sleeps into a
    // failure instead of an endless loop.
    while (!ball.IsSleeping() && steps < 500) {
        Step();
        ++steps;
    }
    EXPECT_TRUE(ball.IsSleeping()) << "still awake after " << steps << " steps";
    // Resting on the box's top face at y = 0.
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    const glm::vec3 rested = ball.GetTransform().Position();
    Step(20);
    // Exact equality: a sleeping body must not be moved at all, not even by a tiny correction.
    EXPECT_EQ(ball.GetTransform().Position(), rested);
}

TEST_F(RigidbodyTest, TheWorldStepsOncePerFixedStepOfTheFrame) {
    MakeBall("Ball", {0, 3, 0}, 0.5f);
    auto& world = eng::physics::PhysicsWorld::Current();
    engine.Frame(0.05);  // two steps of 0.02, 0.01 carried over
    EXPECT_EQ(world.StepCount(), 2u);
    // The 0.01 carried over and this 0.01 make up one full fixed step; without the carry the count
    // would stay at 2.
    engine.Frame(0.01);
    EXPECT_EQ(world.StepCount(), 3u);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsMovedObjectAndFallsOnceMadeDynamic) {
    Rigidbody& body = MakeBall("Body", {0, 2, 0}, 0.5f);
    body.SetKinematic(true);
    Step(5);
    EXPECT_EQ(body.GetTransform().Position(), glm::vec3(0, 2, 0)) << "a kinematic body does not fall";
    // Moves the object before each step, as an animation would, and the body follows to x = 0.5.
    // Its velocity is derived from the distance covered in the step.
    for (int i = 1; i <= 5; ++i) {
        body.GetTransform().SetPosition({0.1f * static_cast<float>(i), 2, 0});
        Step();
    }
    EXPECT_NEAR(body.WorldCenterOfMass().x, 0.5f, 1e-5f);
    // 0.1 per step of 0.02 s.
    EXPECT_NEAR(body.Velocity().x, 5, 1e-3f);

    // Without this step the body would keep its 5 m/s when made dynamic and drift a further 1 unit
    // in the ten steps below, as the next test shows.
    Step();  // standing still now: no velocity to carry into the fall
    body.SetKinematic(false);
    Step(10);
    EXPECT_NEAR(body.GetTransform().Position().y, FallenHeight(2, 10), 1e-4f);
    EXPECT_NEAR(body.GetTransform().Position().x, 0.5f, 1e-5f);

    // Switched while falling at nearly 2 m/s: that speed must not carry on once the body is
    // kinematic.
    body.SetKinematic(true);
    const glm::vec3 held = body.GetTransform().Position();
    Step(10);
    EXPECT_EQ(body.GetTransform().Position(), held) << "kinematic again, it stays put";
}

TEST_F(RigidbodyTest, AKinematicBodyLetGoFliesOnWithTheMotionItWasGiven) {
    Rigidbody& body = MakeBall("Body", {0, 2, 0}, 0.5f);
    body.SetKinematic(true);
    body.SetUseGravity(false);
    Step();
    for (int i = 1; i <= 3; ++i) {
        body.GetTransform().SetPosition({0.1f * static_cast<float>(i), 2, 0});
        Step();
    }
    // Let go straight after the last move, with no resting step in between, so the velocity taken
    // from that move is still there.
    body.SetKinematic(false);
    Step(10);
    // 5 m/s on from x = 0.3: another 0.1 a step.
    EXPECT_NEAR(body.GetTransform().Position().x, 1.3f, 1e-4f);
}

TEST_F(RigidbodyTest, ADynamicBodyMovedByHandContinuesFromThere) {
    Rigidbody& body = MakeBall("Body", {0, 2, 0}, 0.5f);
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    Step();
    body.GetTransform().SetPosition({5, 5, 5});
    Step();
    // The new position replaces the solver's own, while the velocity survives the move: 5 + 1 ·
    // 0.02 = 5.02.
    EXPECT_NEAR(body.GetTransform().Position().x, 5.02f, 1e-5f);
    EXPECT_NEAR(body.GetTransform().Position().y, 5, 1e-5f);
}

TEST_F(RigidbodyTest, ADynamicChildWritesItsWorldPlaceThroughItsParent) {
    auto& parent = eng::SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    Rigidbody& child = MakeBall("Child", {10, 4, 0}, 0.25f);
    // The child is placed in the world first and attached afterwards. The fall expected below
    // starts from y = 4, so attaching must keep the world place despite the parent's offset and
    // scale.
    child.GameObject().SetParent(&parent);
    Step(10);
    EXPECT_NEAR(child.GetTransform().Position().y, FallenHeight(4, 10), 1e-4f);
    // Half the fall in the parent's doubled space.
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, FallenHeight(4, 10) / 2, 1e-4f);
}

// Goes through one body's settings in sequence, so each check builds on the state left by the ones
// before. The second ball is set 5 units aside.
TEST_F(RigidbodyTest, ABodyWithoutGravityOrWithDragMovesAsToldAndStopsWhenPutToSleep) {
    Rigidbody& floating = MakeBall("Floating", {0, 0, 0}, 0.5f);
    floating.SetUseGravity(false);
    floating.AddForce({2, 0, 0});  // 1 kg: 2 m/s² for one step
    Step();
    // 2 N on 1 kg for one step of 0.02 s gives 0.04 m/s. The next step must leave that unchanged,
    // neither adding the force again nor losing speed.
    EXPECT_NEAR(floating.Velocity().x, 0.04f, 1e-5f);
    Step();
    EXPECT_NEAR(floating.Velocity().x, 0.04f, 1e-5f) << "a force acts for one step only";
    floating.AddImpulse({0, 0, 3});
    EXPECT_NEAR(floating.Velocity().z, 3, 1e-5f) << "an impulse changes the velocity at once";

    floating.Sleep();
    EXPECT_TRUE(floating.IsSleeping());
    const glm::vec3 stopped = floating.GetTransform().Position();
    Step(5);
    EXPECT_EQ(floating.GetTransform().Position(), stopped);
    floating.WakeUp();
    // The velocity is set after waking. One step at 1 m/s then raises the body by 0.02 from where
    // it stopped.
    floating.SetVelocity({0, 1, 0});
    Step();
    EXPECT_FALSE(floating.IsSleeping());
    EXPECT_NEAR(floating.GetTransform().Position().y, stopped.y + 0.02f, 1e-5f);

    Rigidbody& dragged = MakeBall("Dragged", {5, 0, 0}, 0.5f);
    dragged.SetUseGravity(false);
    dragged.SetDrag(0.5f);
    dragged.SetVelocity({1, 0, 0});
    Step();
    // Half the speed lost per second: one step keeps 0.5^0.02 of it.
    EXPECT_NEAR(dragged.Velocity().x, std::pow(0.5f, 0.02f), 1e-5f);
}

TEST_F(RigidbodyTest, ABodyThatDetectsNoCollisionsFallsThroughTheGround) {
    MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& ghost = MakeBall("Ghost", {0, 0.6f, 0}, 0.5f);
    ghost.SetDetectCollisions(false);
    // The ball starts 0.1 above the ground. One second of falling takes it to about −4.4, and a
    // centre below −1 is past the box's underside, so it went right through.
    Step(50);
    EXPECT_LT(ghost.GetTransform().Position().y, -1);
}

TEST_F(RigidbodyTest, SettingsOutsideTheirRangeAreRefused) {
    Rigidbody& body = MakeBall("Body", {0, 0, 0}, 0.5f);
    // The setters refuse the same ranges as the content files: mass above 0 and both drags within
    // 0…1. Here the refusal is a std::invalid_argument instead of an error that names a file and
    // field.
    EXPECT_THROW(body.SetMass(0), std::invalid_argument);
    EXPECT_THROW(body.SetDrag(1.5f), std::invalid_argument);
    EXPECT_THROW(body.SetAngularDrag(-0.1f), std::invalid_argument);
    EXPECT_THROW(body.AddExplosionForce(1, {0, 0, 0}, 0), std::invalid_argument);
}

}  // namespace
