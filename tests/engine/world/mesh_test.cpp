// Meshes refuse inconsistent data, and the built-in shapes face outwards, so back-face
// culling never eats a front.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/world/mesh.h"
#include "engine/world/primitives.h"

namespace {
using eng::world::Mesh;
using eng::world::MeshData;

// A minimal valid mesh of three vertices and one triangle is the starting point for the first two
// tests: the first spoils a new one in a different way per case and expects the constructor to
// throw, the second builds it untouched and reads back its bounds and sub-mesh. The last test
// takes the built-in shapes instead and checks their winding from the geometry itself, triangle by
// triangle.
MeshData Triangle() {
    MeshData d;
    d.name = "Tri";
    d.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 2}};
    d.normals.assign(3, {0, 0, -1});
    d.indices = {0, 1, 2};
    return d;
}

TEST(MeshTest, InconsistentDataIsRefusedNamingTheMeshAndTheMismatch) {
    struct Case {
        const char* what;
        void (*spoil)(MeshData&);
        const char* message;
    };
    const Case cases[] = {
        {"normals", [](MeshData& d) { d.normals.pop_back(); }, "mesh 'Tri': 2 normals for 3 positions"},
        {"UVs", [](MeshData& d) { d.uvs = {{0, 0}}; }, "1 UVs for 3 positions"},
        {"colours", [](MeshData& d) { d.colors.assign(4, {}); }, "4 colours for 3 positions"},
        {"index count", [](MeshData& d) { d.indices.push_back(0); }, "4 indices is not a whole number of triangles"},
        {"index range", [](MeshData& d) { d.indices[1] = 3; }, "index 1 is 3, past the 3 positions"},
        {"sub-mesh", [](MeshData& d) { d.subMeshes = {{0, 3}, {3, 3}}; }, "sub-mesh 1 must be whole triangles"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that one spoiled field never carries over and hides the
        // next mismatch.
        MeshData d = Triangle();
        c.spoil(d);
        try {
            Mesh mesh(std::move(d));
            ADD_FAILURE() << c.what << " accepted";
        } catch (const std::invalid_argument& e) {
            // Looked for as a part of the whole text, so words around it may change. Only the
            // first case pins the mesh's name.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(MeshTest, BoundsHoldEveryPositionAndOneSubMeshCoversAllByDefault) {
    const Mesh mesh(Triangle());
    // Extents are half sizes: z runs from 0 to 2, which gives centre 1 and extent 1.
    EXPECT_EQ(mesh.GetBounds().center, glm::vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(mesh.GetBounds().extents, glm::vec3(0.5f, 0.5f, 1));
    ASSERT_EQ(mesh.SubMeshes().size(), 1u);
    EXPECT_EQ(mesh.SubMeshes()[0].indexCount, 3u);
}

TEST(MeshTest, BuiltInShapesWindEveryTriangleOutwards) {
    struct Case {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
        std::size_t triangles;
        glm::vec3 size;  // of the bounds
    };
    const Case cases[] = {
        {"Cube", eng::world::primitives::Cube(), 12, {1, 1, 1}},
        {"Plane", eng::world::primitives::Plane(), 200, {10, 0, 10}},
        {"Sphere", eng::world::primitives::Sphere(), 288, {1, 1, 1}},
        {"SoftDisc", eng::world::primitives::SoftDisc(), 16, {2, 0, 2}},
    };
    for (const Case& c : cases) {
        const Mesh& mesh = *c.mesh;
        EXPECT_EQ(mesh.TriangleCount(), c.triangles) << c.name;
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh.GetBounds().extents[axis] * 2, c.size[axis], 1e-5) << c.name;
        const auto& p = mesh.Positions();
        const auto& i = mesh.Indices();
        std::size_t inwards = 0;
        for (std::size_t t = 0; t < i.size(); t += 3) {
            const glm::vec3 a = p[i[t]], b = p[i[t + 1]], e = p[i[t + 2]];
            // Counter-clockwise seen from the tip of this vector; a triangle without area gives a
            // zero vector.
            const glm::vec3 front = glm::cross(b - a, e - a);
            // Closed shapes: away from the centre; flat ones: up.
            const glm::vec3 out = c.size.y == 0 ? glm::vec3(0, 1, 0) : (a + b + e) / 3.0f;
            // Written as "not above 0" so that a zero-area triangle or a NaN counts as a failure
            // too. Both checks share the counter, so one triangle can add 2.
            if (!(glm::dot(front, out) > 0)) ++inwards;
            // The vertex normals agree with the winding.
            if (!(glm::dot(front, mesh.Normals()[i[t]]) > 0)) ++inwards;
        }
        EXPECT_EQ(inwards, 0u) << c.name;
    }
    // Shared pointers compare by address, so an equal copy of the cube would fail here.
    EXPECT_EQ(eng::world::primitives::ByName("Cube"), eng::world::primitives::Cube()) << "one shared mesh";
    EXPECT_FALSE(eng::world::primitives::ByName("cube")) << "names are exact";
}

}  // namespace
