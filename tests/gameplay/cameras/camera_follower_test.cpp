// The camera rig's place beside the player: across and up with the player, its own depth.
#include "gameplay/cameras/camera_follower.h"

#include <gtest/gtest.h>

#include <vector>

#include "../support/contracts_fixture.h"
#include "core/info_systems/base_system.h"
#include "engine/transform.h"

namespace {
using Nimbrel::HyperCasualTemplate::CameraFollower;

// Checks the rig's place twice: first the bare sum in FollowPosition, on a table of positions,
// then the running system, with a rig and a player in a scene. x and y are the player's plus the
// offset's, while z is the offset's alone: player (-2, 1.5, -40) with offset (1, 4, -12) gives
// (-1, 5.5, -12). In the scene the rig stays put until RegisterContracts has run, and stops again
// once its object is inactive.
TEST(CameraFollower, FollowsThePlayerAcrossAndUpButKeepsTheOffsetsDepth) {
    struct Case {
        glm::vec3 player, offset, rig;
    };
    for (const Case& c : std::vector<Case>{
             {{3, 0, 7}, {0, 5, -10}, {3, 5, -10}},
             {{0, 0, 0}, {0, 5, -10}, {0, 5, -10}},
             {{-2, 1.5f, -40}, {1, 4, -12}, {-1, 5.5f, -12}},  // the player's z never reaches the rig
             {{10, -1, 3}, {0, 0, 0}, {10, -1, 0}},
         }) {
        EXPECT_EQ(CameraFollower::FollowPosition(c.player, c.offset), c.rig);
    }
}

}  // namespace

namespace {
using Corvane::Common::InfoSystems::AddSystem;
using Nimbrel::HyperCasualTemplate::PlayerInfo;

class CameraFollowerSystemTest : public dwtest::ContractsFixture {
protected:
    CameraFollowerSystemTest() {
        rig = &eng::SceneObject::Create("CameraRig");
        // Off while it is built, so the system starts with its offset already set.
        rig->SetActive(false);
        AddSystem<CameraFollower>(*rig).offset = {0, 5, -10};
        player = &eng::SceneObject::Create("Player");
        player->GetTransform().SetPosition({3, 0, 7});
        player->AddComponent<PlayerInfo>();
    }
    eng::SceneObject* rig = nullptr;
    eng::SceneObject* player = nullptr;
};

TEST_F(CameraFollowerSystemTest, TheRigFollowsThePlayerEveryFrameUntilTheSystemIsDisabled) {
    rig->SetActive(true);
    Frames(2);
    EXPECT_EQ(rig->GetTransform().Position(), glm::vec3(0)) << "nothing before CGame";
    RegisterContracts();
    Frames(2);
    EXPECT_EQ(rig->GetTransform().Position(), glm::vec3(3, 5, -10));
    player->GetTransform().SetPosition({-4, 1, 30});
    Frames(1);
    EXPECT_EQ(rig->GetTransform().Position(), glm::vec3(-4, 6, -10));

    rig->SetActive(false);
    // Moved after the rig is off: a rig that still followed would go to (8, 5, -10).
    player->GetTransform().SetPosition({8, 0, 0});
    Frames(1);
    EXPECT_EQ(rig->GetTransform().Position(), glm::vec3(-4, 6, -10)) << "disabled: it stays";
}

}  // namespace
