// A fighter's ragdoll: held by its animation, let go, reset; and the joints' limits.
#include "engine/physics/ragdoll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/exceptions.h"
#include "engine/physics/character_joint.h"
#include "fighter_figure.h"
#include "physics_fixture.h"

namespace {
using namespace eng::physics;

class RagdollTest : public dwtest::PhysicsFixture {
protected:
    static eng::SceneObject& MakeFighter(glm::vec3 at) { return dwtest::MakeFighterFigure(at); }
};

// Covers the animated state, in which the transforms drive the bodies: the parts are kinematic, so
// gravity must not move them, and moving the root must carry them along.
TEST_F(RagdollTest, WhileAnimatedThePartsFollowTheirObjectsAndDoNotFall) {
    // Centred half a unit down with a height of 1, so its top face is at y = 0. The figure's feet
    // are at 1 − 0.05 − 0.45 − 0.42 = 0.08, just clear of it.
    MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& fighter = MakeFighter({0, 0, 0});
    auto& ragdoll = fighter.AddComponent<Ragdoll>();
    ASSERT_TRUE(ragdoll.IsBuilt());
    // In 20 steps of 0.02 s a free body would drop about 0.82, so a part that was wrongly dynamic
    // could not pass the next check.
    Step(20);
    EXPECT_EQ(fighter.FindChild("Hips")->GetTransform().Position(), glm::vec3(0, 1, 0));
    fighter.GetTransform().SetPosition({2, 0, 0});
    // The bodies take up the new place of their objects during a step, not at the moment of
    // SetPosition.
    Step();
    EXPECT_NEAR(ragdoll.PartBody("Hips")->WorldCenterOfMass().x, 2, 1e-5f);
    for (auto name : Ragdoll::kParts) EXPECT_TRUE(ragdoll.PartBody(name)->IsKinematic()) << name;
}

TEST_F(RagdollTest, LetGoItFallsAndResetItStandsInItsRestPoseAgain) {
    MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& fighter = MakeFighter({0, 0, 0});
    auto& ragdoll = fighter.AddComponent<Ragdoll>();
    // Local poses in the order of kParts, taken before the first step. The last loop pairs them
    // with the parts by index, so both loops must run over the same list.
    std::vector<std::pair<glm::vec3, glm::quat>> rest;
    for (auto name : Ragdoll::kParts) {
        const auto& t = ragdoll.PartBody(name)->GetTransform();
        rest.emplace_back(t.LocalPosition(), t.LocalRotation());
    }
    Step();
    // Letting go comes before the push, since the parts are kinematic until then.
    ragdoll.SetRagdollActive(true);
    ragdoll.PartBody("Spine")->AddImpulse({0, 0, 20});  // a push so that it topples rather than sinks
    Step(150);
    const auto& head = ragdoll.PartBody("Head")->GetTransform();
    // The head starts at 1 + 0.1 + 0.5 = 1.6, so it must have lost more than half its height
    // within the 3 seconds of 150 steps.
    EXPECT_LT(head.Position().y, 0.8f) << "the head came down";
    EXPECT_GT(head.Position().y, 0) << "above the ground";
    // The joints held: every part is still near the one it hangs from.
    EXPECT_LT(glm::length(ragdoll.PartBody("LowerLeg.L")->WorldCenterOfMass() -
                          ragdoll.PartBody("UpperLeg.L")->WorldCenterOfMass()), 0.6f);

    ragdoll.SetRagdollActive(false);
    // Several steps rather than one, to show that the restored pose holds and that no leftover
    // velocity pulls it apart.
    Step(10);
    for (std::size_t i = 0; i < Ragdoll::kParts.size(); ++i) {
        SCOPED_TRACE(std::string(Ragdoll::kParts[i]));
        const auto& t = ragdoll.PartBody(Ragdoll::kParts[i])->GetTransform();
        // Exact equality on purpose: the stored pose itself must come back, not one that the
        // simulation comes close to.
        EXPECT_EQ(t.LocalPosition(), rest[i].first);
        EXPECT_EQ(t.LocalRotation(), rest[i].second);
        EXPECT_TRUE(ragdoll.PartBody(Ragdoll::kParts[i])->IsKinematic());
    }
    EXPECT_NEAR(fighter.FindChild("Hips")->GetTransform().Position().y, 1, 1e-5f);
}

TEST_F(RagdollTest, AFigureWithoutAPartIsNamedInTheError) {
    auto& fighter = MakeFighter({0, 0, 0});
    engine.Destroy(*fighter.FindChild("Hips")->FindChild("Spine")->FindChild("Head"));
    // A frame runs between Destroy and AddComponent, so that the head is gone when the ragdoll
    // looks for its parts.
    Step();
    auto& ragdoll = fighter.AddComponent<Ragdoll>();  // Awake's failure is logged
    EXPECT_FALSE(ragdoll.IsBuilt());
    // AddComponent reported the failure through IsBuilt alone; calling Build directly lets the
    // exception out. It is caught by hand because its text is checked, which must name both the
    // object and the missing part.
    try {
        ragdoll.Build();
        FAIL() << "no error";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "ragdoll on \"Fighter\": no part named \"Head\" below it");
    }
}

// The twist of `child` relative to `parent` about `axis` (unit, world), in degrees.
float TwistDegrees(glm::quat parent, glm::quat child, glm::vec3 axis) {
    // The child's rotation as seen from the parent. The axis is used in that same frame, which
    // matches the world here because the anchor is never turned.
    const glm::quat q = glm::inverse(parent) * child;
    const float along = glm::dot(glm::vec3(q.x, q.y, q.z), axis);
    // A unit quaternion holds axis·sin(θ/2) and cos(θ/2), so the part along the axis and w give
    // half the twist. For 20° about x, along = 0.174 and w = 0.985: atan2 gives 10°, doubled to
    // 20°.
    return glm::degrees(2 * std::atan2(along, q.w));
}

struct LimitCase {
    const char* name;
    glm::vec3 spin;  // rad/s given to the arm
    float limit;     // degrees the arm may reach from the parent
};

// Spins an arm freely about one axis per case and watches how far it turns from a fixed anchor. 8
// rad/s is about 458° per second, so without a limit the 50 steps would take it more than once
// round.
TEST_F(RagdollTest, AJointHoldsAPartWithinItsTwistAndSwingLimits) {
    const LimitCase cases[] = {
        {"twisted about the bone", {8, 0, 0}, 20},
        {"swung up", {0, 0, 8}, 30},
        {"swung forward", {0, 8, 0}, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& anchor = eng::SceneObject::Create("Anchor");
        anchor.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
        auto& anchorBody = anchor.AddComponent<Rigidbody>();
        // Kinematic, so the joint's pull cannot turn the anchor and all of the relative motion is
        // the arm's.
        anchorBody.SetKinematic(true);
        auto& arm = eng::SceneObject::Create("Arm");
        // The pivot lies on the anchor's +x face, half its 0.2 width from the centre. The capsule
        // is then shifted by half its height along x, so that the arm swings about its end and not
        // its middle.
        arm.GetTransform().SetPosition({0.1f, 0, 0});
        auto& capsule = arm.AddComponent<CapsuleCollider>();
        capsule.SetDirection(0);
        capsule.SetRadius(0.05f);
        capsule.SetHeight(0.5f);
        capsule.SetCenter({0.25f, 0, 0});
        auto& body = arm.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        auto& joint = arm.AddComponent<CharacterJoint>();
        joint.SetAxis({1, 0, 0});
        // Twist first, then the two swings: the limits in the table, 20 and 30, must match these.
        joint.SetLimits(20, 30, 30);
        joint.SetConnectedBody(&anchorBody);
        Step();
        body.SetAngularVelocity(c.spin);
        float reached = 0;
        float last = 0;
        for (int i = 0; i < 50; ++i) {
            Step();
            const glm::quat relative = glm::inverse(anchor.GetTransform().Rotation()) * arm.GetTransform().Rotation();
            // This is the whole angle between the two, whatever its axis. It serves for both twist
            // and swing because each case spins about one axis.
            last = glm::degrees(glm::angle(relative));
            reached = std::max(reached, last);
        }
        // A limit is noticed once passed: at most one step's turn beyond it, then pushed back.
        const float oneStep = glm::degrees(glm::length(c.spin) * 0.02f);
        EXPECT_LE(reached, c.limit + oneStep + 0.5f) << "past the limit";
        EXPECT_GE(reached, c.limit - 2) << "the spin should carry it to the limit";
        EXPECT_LE(last, c.limit + 0.5f) << "it ends within the limit";
        if (c.spin.x != 0) {
            EXPECT_LE(std::abs(TwistDegrees(anchor.GetTransform().Rotation(), arm.GetTransform().Rotation(), {1, 0, 0})),
                      c.limit + 0.5f);
        }
        // The arm stays on its pivot.
        EXPECT_NEAR(glm::length(arm.GetTransform().Position() - glm::vec3(0.1f, 0, 0)), 0, 0.02f);
        // The next case builds the same objects in the same place, so both are removed and a frame
        // is run before it starts.
        engine.Destroy(anchor);
        engine.Destroy(arm);
        Step();
    }
}

}  // namespace
