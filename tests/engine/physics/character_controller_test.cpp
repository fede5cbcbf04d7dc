// A capsule moved by code: how far a move gets before what it would touch.
#include "engine/physics/character_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "physics_fixture.h"

namespace {
using eng::physics::CharacterController;

class CharacterControllerTest : public dwtest::PhysicsFixture {
protected:
    // A capsule 2 tall, 0.5 across, standing with its feet at `feet`.
    CharacterController& MakeWalker(glm::vec3 feet) {
        auto& object = eng::SceneObject::Create("Walker");
        object.GetTransform().SetPosition(feet);
        auto& controller = object.AddComponent<CharacterController>();
        controller.SetRadius(0.5f);
        controller.SetHeight(2);
        controller.SetCenter({0, 1, 0});
        controller.SetSkinWidth(0.05f);
        return controller;
    }
};

TEST_F(CharacterControllerTest, AMoveStopsSkinWidthShortOfASolidColliderAndPassesTriggers) {
    struct Case {
        const char* what;
        bool wall, trigger;
        glm::vec3 end;
        bool stopped;
    };
    // The wall's face is at x = 3; the capsule's side is 0.5 from its centre. Each case
    // has a lane of its own, 10 apart in z.
    float lane = 0;
    for (const Case& c : std::vector<Case>{{"open ground", false, false, {5, 0, 0}, false},
                                           {"a wall", true, false, {3 - 0.5f - 0.05f, 0, 0}, true},
                                           {"a trigger where the wall was", true, true, {5, 0, 0}, false}}) {
        SCOPED_TRACE(c.what);
        lane += 10;
        if (c.wall) MakeBox("Wall", {3.5f, 1, lane}, {1, 4, 4}).SetTrigger(c.trigger);
        CharacterController& walker = MakeWalker({0, 0, lane});
        Step();
        EXPECT_EQ(walker.Move({5, 0, 0}), c.stopped);
        const glm::vec3 at = walker.GetTransform().Position();
        EXPECT_NEAR(at.x, c.end.x, 1e-3f);
        EXPECT_EQ(at.y, 0);
        EXPECT_FALSE(walker.IsGrounded()) << "a wall is not ground";
    }
}

TEST_F(CharacterControllerTest, FallingOntoAFloorStopsThereAndCountsAsGrounded) {
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    CharacterController& walker = MakeWalker({0, 2, 0});
    Step();
    EXPECT_TRUE(walker.Move({0, -5, 0}));
    EXPECT_NEAR(walker.GetTransform().Position().y, 0.05f, 1e-3f);
    EXPECT_TRUE(walker.IsGrounded());
    // A step sideways above the floor touches nothing.
    EXPECT_FALSE(walker.Move({1, 0, 0}));
    EXPECT_FALSE(walker.IsGrounded());
}

TEST_F(CharacterControllerTest, ANegativeSkinWidthIsRefused) {
    CharacterController& walker = MakeWalker({0, 0, 0});
    EXPECT_THROW(walker.SetSkinWidth(-0.1f), std::invalid_argument);
    EXPECT_EQ(walker.SkinWidth(), 0.05f);
}

}  // namespace
