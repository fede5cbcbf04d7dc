#include "tools/model_synth/shapes.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "tools/model_synth/mesh_checks.h"

namespace {

models::ReadPrimitive AsRead(const models::Geometry& g) { return {"shape", g.positions, g.normals, g.indices}; }

// The one closed piece's signed volume; fails the test if the shape is not one closed piece.
double ClosedVolume(const models::Geometry& g) {
    const auto pieces = models::SplitPieces(AsRead(g));
    EXPECT_EQ(pieces.open, 0);
    EXPECT_EQ(pieces.closedVolumes.size(), 1u);
    return pieces.closedVolumes.empty() ? 0 : pieces.closedVolumes[0];
}

std::vector<std::string> Problems(const models::Geometry& g) {
    std::vector<std::string> problems;
    models::CheckFacesOut("shape", AsRead(g), problems);
    return problems;
}

constexpr double kPi = 3.14159265358979;

TEST(Shapes, AreClosedFaceOutAndHoldTheirHandComputedVolumes) {
    const struct {
        const char* name;
        models::Geometry shape;
        double volume;
        double tolerance;
    } cases[] = {
        // Flat faces: exact.
        {"box 0.2 x 0.4 x 1", models::Box({1, 2, 3}, {0.1f, 0.2f, 0.5f}), 0.2 * 0.4 * 1.0, 1e-6},
        // 8 sides of radius 1: an octagon of area 2·√2, 2 high.
        {"octagonal cylinder", models::Frustum(1, 1, 2, 8), 2 * std::sqrt(2.0) * 2, 1e-5},
        // 4 sides of radius 1: a square base of area 2, a third of base times height 3.
        {"square pyramid", models::Frustum(1, 0, 3, 4), 2.0 * 3 / 3, 1e-5},
        // Curved: fine meshes come near the true solids from inside.
        {"sphere", models::Sphere(0.5f, 48, 24), 4.0 / 3 * kPi * 0.125, 0.01},
        // A 24-gon of radius 0.25 swept along a 48-gon of radius 1: the section's area
        // 12 · r² · sin(2π/24) times the path, 2π · R shortened by 48 · sin(2π/48) / 2π.
        {"torus", models::Torus(1, 0.25f, 48, 24), 12 * 0.0625 * std::sin(2 * kPi / 24) * 48 * std::sin(2 * kPi / 48),
         1e-5},
        {"capsule", models::Capsule(1, 0.5f, 0.5f, 48, 12), kPi * 0.25 * 1 + 4.0 / 3 * kPi * 0.125, 0.01},
        {"dome", models::Dome(48, 12), 2.0 / 3 * kPi, 0.01},
    };
    for (const auto& c : cases) {
        const double v = ClosedVolume(c.shape);
        EXPECT_NEAR(v, c.volume, c.volume * c.tolerance) << c.name;
        EXPECT_TRUE(Problems(c.shape).empty()) << c.name;
        EXPECT_TRUE(Problems(models::Faceted(c.shape)).empty()) << c.name << " faceted";
        EXPECT_NEAR(ClosedVolume(models::Faceted(c.shape)), v, 1e-6) << c.name << " faceted";
    }
}

TEST(Shapes, StayFacingOutWhenMirrored) {
    const auto mirrored = models::Transformed(models::Frustum(1, 1, 2, 8), glm::scale(glm::mat4(1), {-1, 1, 1}));
    EXPECT_NEAR(ClosedVolume(mirrored), 2 * std::sqrt(2.0) * 2, 1e-5);
    EXPECT_TRUE(Problems(mirrored).empty());
}

TEST(Shapes, OrientStandsTheYAxisOnTheGivenDirection) {
    const glm::mat4 m = models::Orient({1, 1, 1}, {1, 1, 3});  // along +z, 2 long
    const glm::vec3 top = glm::vec3(m * glm::vec4(0, 2, 0, 1));
    EXPECT_NEAR(top.x, 1, 1e-5);
    EXPECT_NEAR(top.y, 1, 1e-5);
    EXPECT_NEAR(top.z, 3, 1e-5);
    const glm::vec3 down = glm::vec3(models::Orient({0, 0, 0}, {0, -1, 0}) * glm::vec4(0, 1, 0, 1));
    EXPECT_NEAR(down.y, -1, 1e-5);
}

}  // namespace
