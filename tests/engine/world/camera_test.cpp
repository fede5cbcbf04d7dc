// The camera's projection both ways, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "world_fixture.h"

namespace {
using eng::render::Size;

class CameraTest : public dwtest::WorldFixture {};

constexpr Size kScreen{200, 100};  // aspect 2

// Camera at the origin looking along +z with a 90° field of view: tan(45°) = 1, so a
// point at depth z is at the top edge when y = z and at the right edge when x = 2z.
TEST_F(CameraTest, WorldToScreenPointFollowsThePerspectiveDivide) {
    auto& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    const Case cases[] = {
        {{0, 0, 5}, {100, 50, 5}},        // straight ahead: the centre
        {{0, 5, 5}, {100, 0, 5}},         // top edge
        {{0, -2.5f, 5}, {100, 75, 5}},    // half way down
        {{10, 0, 5}, {200, 50, 5}},       // right edge (x = aspect × z)
        {{-5, 2.5f, 10}, {75, 37.5f, 10}},  // ndc (-0.25, 0.25)
    };
    for (const Case& c : cases) {
        const glm::vec3 got = camera.WorldToScreenPoint(c.world, kScreen);
        EXPECT_NEAR(got.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(got.y, c.screen.y, 1e-3) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(got.z, c.screen.z, 1e-4);
    }
}

TEST_F(CameraTest, ATurnedAndMovedCameraSeesInItsOwnFrame) {
    // At (10, 0, 0) looking along -x: its right is +z, so world (0, 0, 5) is 10 ahead and
    // 5 to the right. With 60° (tan 30° = 0.57735) on an aspect of 2: ndc x = 5 / (10 ×
    // 0.57735 × 2) = 0.43301, pixel x = (1.43301 / 2) × 200 = 143.30.
    auto& camera = MakeCamera({10, 0, 0}, {0, 0, 0}, 60);
    const glm::vec3 got = camera.WorldToScreenPoint({0, 0, 5}, kScreen);
    EXPECT_NEAR(got.x, 143.301f, 1e-2);
    EXPECT_NEAR(got.y, 50, 1e-3);
    EXPECT_NEAR(got.z, 10, 1e-4);
    EXPECT_LT(camera.WorldToScreenPoint({20, 0, 0}, kScreen).z, 0) << "behind the camera";
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneThroughThePixel) {
    auto& camera = MakeCamera({0, 1, 0}, {0, 1, 1});  // 90°, near 0.5
    struct Case {
        glm::vec2 pixel;
        glm::vec3 origin;     // near × (ndc x × aspect, ndc y, 1), moved up by 1
        glm::vec3 direction;  // the same, normalized
    };
    const float r3 = 1 / std::sqrt(3.0f), r2 = 1 / std::sqrt(2.0f);
    const Case cases[] = {
        {{100, 50}, {0, 1, 0.5f}, {0, 0, 1}},
        {{200, 50}, {1, 1, 0.5f}, {2 / std::sqrt(5.0f), 0, 1 / std::sqrt(5.0f)}},  // view (2, 0, 1)
        {{100, 0}, {0, 1.5f, 0.5f}, {0, r2, r2}},                                  // view (0, 1, 1)
        {{150, 100}, {0.5f, 0.5f, 0.5f}, {r3, -r3, r3}},                           // view (1, -1, 1)
        {{50, 25}, {-0.5f, 1.25f, 0.5f}, {-1 / 1.5f, 0.5f / 1.5f, 1 / 1.5f}},                // view (-1, 0.5, 1), length 1.5
    };
    for (const Case& c : cases) {
        const eng::world::Ray ray = camera.ScreenPointToRay(c.pixel, kScreen);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(ray.origin[i], c.origin[i], 1e-4) << "pixel " << c.pixel.x << "," << c.pixel.y << " axis " << i;
            EXPECT_NEAR(ray.direction[i], c.direction[i], 1e-4) << "pixel " << c.pixel.x << "," << c.pixel.y << " axis " << i;
        }
    }
}

TEST_F(CameraTest, AWorldPointAlongARayProjectsBackToItsPixel) {
    auto& camera = MakeCamera({3, 4, -7}, {0, 0.5f, 0}, 50);
    for (const glm::vec2 pixel : {glm::vec2(13, 87), glm::vec2(199, 1), glm::vec2(100, 50)}) {
        const glm::vec3 back = camera.WorldToScreenPoint(camera.ScreenPointToRay(pixel, kScreen).GetPoint(12), kScreen);
        EXPECT_NEAR(back.x, pixel.x, 1e-2);
        EXPECT_NEAR(back.y, pixel.y, 1e-2);
    }
}

TEST_F(CameraTest, CamerasGoByDepthThenEnableOrderAndTheMainOneIsTagged) {
    auto& a = MakeCamera({0, 0, 0}, {0, 0, 1});
    auto& b = MakeCamera({0, 0, 0}, {0, 0, 1});
    auto& c = MakeCamera({0, 0, 0}, {0, 0, 1});
    a.SetDepth(1);
    b.SetDepth(-1);
    c.SetDepth(1);
    EXPECT_EQ(eng::world::Camera::AllCameras(), (std::vector<eng::world::Camera*>{&b, &a, &c}));
    a.SetDepth(2);
    c.SetDepth(-1);
    EXPECT_EQ(eng::world::Camera::AllCameras(), (std::vector<eng::world::Camera*>{&b, &c, &a}))
        << "equal depths keep the order they were enabled in, whatever the earlier sorting";

    EXPECT_EQ(eng::world::Camera::Main(), nullptr) << "no camera tagged";
    a.GameObject().SetTag("MainCamera");
    c.GameObject().SetTag("MainCamera");
    EXPECT_EQ(eng::world::Camera::Main(), &c) << "the lowest depth among the tagged";
    c.SetEnabled(false);
    EXPECT_EQ(eng::world::Camera::Main(), &a);
    EXPECT_EQ(eng::world::Camera::AllCameras(), (std::vector<eng::world::Camera*>{&b, &a}));
}

TEST_F(CameraTest, SettingsOutsideTheirRangeAreRefused) {
    auto& camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_THROW(camera.SetFieldOfView(0), std::invalid_argument);
    EXPECT_THROW(camera.SetFieldOfView(180), std::invalid_argument);
    EXPECT_THROW(camera.SetClipPlanes(0, 10), std::invalid_argument);
    EXPECT_THROW(camera.SetClipPlanes(5, 5), std::invalid_argument);
    EXPECT_FLOAT_EQ(camera.NearClipPlane(), 0.5f) << "a refused change changes nothing";
}

}  // namespace
