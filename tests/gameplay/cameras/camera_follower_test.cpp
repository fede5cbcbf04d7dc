// The camera rig's place beside the player: across and up with the player, its own depth.
#include "gameplay/cameras/camera_follower.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Nimbrel::HyperCasualTemplate::CameraFollower;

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
