// What the pass throws away or cuts before drawing: objects outside the view, faces
// turned away, and the parts of triangles behind the near plane.
#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/offscreen_target.h"
#include "engine/world/frustum.h"
#include "engine/world/near_clip.h"
#include "engine/world/primitives.h"
#include "engine/world/world_pass.h"
#include "world_fixture.h"

namespace {
using eng::world::Bounds;
using eng::world::ClipVertex;

class ClippingTest : public dwtest::WorldFixture {};

// 90° camera at the origin looking along +z, aspect 1, near 0.5, far 100: inside means
// |x| <= z and |y| <= z with 0.5 <= z <= 100.
TEST_F(ClippingTest, TheFrustumKeepsBoxesThatReachIntoTheView) {
    auto& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    const auto view = eng::world::Frustum::FromMatrix(camera.ProjectionMatrix(1) * camera.WorldToCameraMatrix());
    struct Case {
        Bounds box;
        bool seen;
        const char* why;
    };
    const Case cases[] = {
        {{{0, 0, 10}, {1, 1, 1}}, true, "straight ahead"},
        {{{0, 0, -10}, {1, 1, 1}}, false, "behind the camera"},
        {{{0, 0, 0.2f}, {0.1f, 0.1f, 0.1f}}, false, "between the eye and the near plane"},
        {{{0, 0, 0.2f}, {0.1f, 0.1f, 0.4f}}, true, "reaching past the near plane"},
        {{{0, 0, 150}, {1, 1, 1}}, false, "beyond the far plane"},
        {{{0, 0, 150}, {1, 1, 51}}, true, "reaching back inside the far plane"},
        {{{13, 0, 10}, {1, 1, 1}}, false, "right of the view (its left side x = 12 beyond its far side z = 11)"},
        {{{10.5f, 0, 10}, {1, 1, 1}}, true, "overlapping the right edge"},
        {{{0, -13, 10}, {1, 1, 1}}, false, "below the view"},
        {{{0, 10.8f, 10}, {1, 1, 1}}, true, "overlapping the top edge"},
    };
    for (const Case& c : cases) EXPECT_EQ(view.Intersects(c.box), c.seen) << c.why;
}

TEST_F(ClippingTest, TheBoxOfATurnedObjectHoldsEveryCorner) {
    // A unit cube turned 45° about y and doubled: corners reach sqrt(2) across in x and z.
    const glm::mat4 m = glm::scale(glm::rotate(glm::translate(glm::mat4(1), {1, 2, 3}), glm::radians(45.0f), {0, 1, 0}),
                                   glm::vec3(2));
    const Bounds box = Bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}}.Transformed(m);
    EXPECT_NEAR(box.center.x, 1, 1e-5);
    EXPECT_NEAR(box.center.z, 3, 1e-5);
    EXPECT_NEAR(box.extents.x, std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(box.extents.y, 1, 1e-5);
    EXPECT_NEAR(box.extents.z, std::sqrt(2.0f), 1e-5);
}

ClipVertex At(float x, float y, float z, float shade = 1, glm::vec2 uv = {0, 0}) {
    return {{x, y, z}, {shade, shade, shade, 1}, uv};
}

TEST_F(ClippingTest, ATriangleCrossingTheNearPlaneIsCutToThePartInFront) {
    constexpr float kNear = 1;
    struct Corner {
        glm::vec3 view;
        float shade;
    };
    struct Case {
        const char* name;
        ClipVertex a, b, c;
        std::vector<Corner> expected;
    };
    const std::vector<Case> cases = {
        {"wholly in front", At(0, 0, 2), At(0, 1, 3), At(1, 0, 4), {{{0, 0, 2}, 1}, {{0, 1, 3}, 1}, {{1, 0, 4}, 1}}},
        {"wholly behind", At(0, 0, 0.5f), At(0, 1, -3), At(1, 0, 0.9f), {}},
        // One corner behind: a quadrilateral; the cuts lie at z = 1 a third and a half of the way.
        {"one corner behind",
         At(0, 0, -1, 0),
         At(0, 3, 2, 0.75f),
         At(2, 0, 3, 1),
         {{{0, 2, 1}, 0.5f}, {{0, 3, 2}, 0.75f}, {{2, 0, 3}, 1}, {{1, 0, 1}, 0.5f}}},
        // Two corners behind: the tip that is left, a smaller triangle in the same winding.
        {"two corners behind",
         At(0, 0, 3, 1),
         At(0, 4, -1, 0),
         At(4, 0, 0, 0),
         {{{0, 0, 3}, 1}, {{0, 2, 1}, 0.5f}, {{(4.0f / 3) * 2, 0, 1}, 1.0f / 3}}},
        {"a corner on the plane stays", At(0, 0, 1), At(0, 1, 2), At(1, 0, 2), {{{0, 0, 1}, 1}, {{0, 1, 2}, 1}, {{1, 0, 2}, 1}}},
    };
    for (const Case& c : cases) {
        const auto got = eng::world::ClipToNearPlane(c.a, c.b, c.c, kNear);
        ASSERT_EQ(got.count, c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.count; ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(got.corners[i].view[axis], c.expected[i].view[axis], 1e-5) << c.name << " corner " << i;
            }
            EXPECT_NEAR(got.corners[i].color.r, c.expected[i].shade, 1e-5) << c.name << " corner " << i;
        }
    }
}

// The pass itself: a plane seen from above and from below, a cube half off to the side,
// a plane the camera stands on, counted by what the backend reports.
class PassCullingTest : public dwtest::WorldFixture {
protected:
    eng::render::OffscreenTarget target{64, 64};
    eng::world::WorldPass pass;
};

TEST_F(PassCullingTest, FacesTurnedAwayAreNotDrawn) {
    MakeRenderer("Floor", eng::world::primitives::Plane(), {0, 0, 0}, MakeMaterial("Grey", {128, 128, 128, 255}));
    auto& camera = MakeCamera({0, 10, 0.01f}, {0, 0, 0});
    pass.Draw(target.GetRenderer());
    EXPECT_EQ(pass.LastStats().trianglesDrawn, 200u) << "from above every triangle faces the camera";
    EXPECT_EQ(pass.LastStats().backFacing, 0u);

    camera.GetTransform().SetPosition({0, -10, 0.01f});
    camera.GetTransform().LookAt({0, 0, 0});
    pass.Draw(target.GetRenderer());
    EXPECT_EQ(pass.LastStats().trianglesDrawn, 0u) << "from below the plane shows its back";
    EXPECT_EQ(pass.LastStats().backFacing, 200u);
}

TEST_F(PassCullingTest, ObjectsOutsideTheViewNeverReachTheBackend) {
    const auto red = MakeMaterial("Red", {255, 0, 0, 255});
    MakeRenderer("Ahead", eng::world::primitives::Cube(), {0, 0, 10}, red);
    MakeRenderer("Behind", eng::world::primitives::Cube(), {0, 0, -10}, red);
    MakeRenderer("FarLeft", eng::world::primitives::Cube(), {-30, 0, 10}, red);
    MakeRenderer("TooFar", eng::world::primitives::Cube(), {0, 0, 200}, red);
    auto& hidden = MakeRenderer("Disabled", eng::world::primitives::Cube(), {0, 0, 5}, red);
    hidden.SetEnabled(false);
    MakeCamera({0, 0, 0}, {0, 0, 0});

    pass.Draw(target.GetRenderer());
    EXPECT_EQ(pass.LastStats().items, 1u);
    EXPECT_EQ(pass.LastCulled(), 3u) << "behind, far left and beyond the far plane";
    EXPECT_EQ(pass.LastStats().trianglesDrawn, 2u) << "an eye straight ahead of a cube sees only its front face";
    EXPECT_EQ(pass.LastStats().backFacing, 10u);
}

TEST_F(PassCullingTest, GroundUnderTheCameraIsCutAtTheNearPlaneNotDropped) {
    // Standing on a big floor looking at the horizon: the squares under the camera are
    // partly behind the near plane, some wholly.
    auto& floor = MakeRenderer("Floor", eng::world::primitives::Plane(), {0, 0, 0}, MakeMaterial("Grey", {128, 128, 128, 255}));
    floor.SetGround(true);
    MakeCamera({0, 1, 0}, {0, 1, 10});
    pass.Draw(target.GetRenderer());
    const auto& stats = pass.LastStats();
    EXPECT_GT(stats.clipped, 0u);
    EXPECT_GT(stats.behindNearPlane, 0u);
    EXPECT_EQ(stats.backFacing, 0u);
    EXPECT_GT(stats.trianglesDrawn, 0u);
}

}  // namespace
