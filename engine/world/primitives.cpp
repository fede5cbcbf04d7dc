/*
 * Builds a few basic shapes in code and hands each out as one shared mesh. A Make function fills a
 * MeshData, the Mesh constructor checks it, and Shared keeps the result for later calls. Cube and
 * plane are put together from separate quads, while sphere and disc index into shared vertices.
 * Triangles must wind clockwise seen from their front, or they would not be drawn.
 */
#include "engine/world/primitives.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace eng::world::primitives {
namespace {
constexpr float kPi = 3.14159265358979f;

// A quad of corners in clockwise order seen from the front.
void AddQuad(MeshData& d, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 e, glm::vec3 normal) {
    // Taken before the corners are added, so it is the index of the first: a second quad has base
    // 4 and triangles 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(d.positions.size());
    d.positions.insert(d.positions.end(), {a, b, c, e});
    d.normals.insert(d.normals.end(), 4, normal);
    d.uvs.insert(d.uvs.end(), {{0, 1}, {0, 0}, {1, 0}, {1, 1}});
    d.indices.insert(d.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData MakeCube() {
    MeshData d;
    d.name = "Cube";
    // Each face from its front: corners bottom-left, top-left, top-right, bottom-right.
    const glm::vec3 axes[6][3] = {
        // normal, right, up
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    // Corners are not shared between faces, as each face needs its own normal: 24 vertices for 6
    // faces. For the winding to face outwards, cross(up, right) must equal the normal, as (0, 1,
    // 0) and (1, 0, 0) give (0, 0, -1).
    for (const auto& [n, r, u] : axes) {
        const glm::vec3 c = n * 0.5f;
        AddQuad(d, c - r * 0.5f - u * 0.5f, c - r * 0.5f + u * 0.5f, c + r * 0.5f + u * 0.5f, c + r * 0.5f - u * 0.5f, n);
    }
    return d;
}

// A flat square from -5 to 5 in x and z, of 100 quads; each has the full UV range, so a picture
// repeats in every cell.
MeshData MakePlane() {
    MeshData d;
    d.name = "Plane";
    constexpr int kCells = 10;
    for (int row = 0; row < kCells; ++row) {
        for (int col = 0; col < kCells; ++col) {
            const float x0 = -5.0f + static_cast<float>(col), z0 = -5.0f + static_cast<float>(row);
            // From above (+y looking down, +z up the page): near-left, far-left, far-right, near-right.
            AddQuad(d, {x0, 0, z0}, {x0, 0, z0 + 1}, {x0 + 1, 0, z0 + 1}, {x0 + 1, 0, z0}, {0, 1, 0});
        }
    }
    return d;
}

MeshData MakeSphere() {
    MeshData d;
    d.name = "Sphere";
    constexpr int kSlices = 16, kStacks = 10;
    for (int stack = 0; stack <= kStacks; ++stack) {
        const float polar = kPi * static_cast<float>(stack) / kStacks;  // 0 at the top
        // Runs one past the last slice: the final column repeats the first one's positions but has
        // u = 1, so the picture does not run backwards across the seam.
        for (int slice = 0; slice <= kSlices; ++slice) {
            const float around = 2 * kPi * static_cast<float>(slice) / kSlices;
            const glm::vec3 n(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
            d.positions.push_back(n * 0.5f);
            d.normals.push_back(n);
            d.uvs.push_back({static_cast<float>(slice) / kSlices, static_cast<float>(stack) / kStacks});
        }
    }
    // A row holds 17 vertices, so stack 1, slice 0 is vertex 17.
    const auto at = [](int stack, int slice) { return static_cast<std::uint32_t>(stack * (kSlices + 1) + slice); };
    for (int stack = 0; stack < kStacks; ++stack) {
        for (int slice = 0; slice < kSlices; ++slice) {
            const std::uint32_t a = at(stack, slice), b = at(stack, slice + 1);
            const std::uint32_t c = at(stack + 1, slice), e = at(stack + 1, slice + 1);
            // The pole rows would give triangles of no area: one triangle each there.
            if (stack != 0) d.indices.insert(d.indices.end(), {a, b, c});
            if (stack != kStacks - 1) d.indices.insert(d.indices.end(), {b, e, c});
        }
    }
    return d;
}

// A disc of radius 1, opaque white at the centre and clear at the rim, so blending between
// vertices makes the soft edge.
MeshData MakeSoftDisc() {
    MeshData d;
    d.name = "SoftDisc";
    constexpr int kSegments = 16;
    d.positions.push_back({0, 0, 0});
    d.colors.push_back({255, 255, 255, 255});
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSegments;
        d.positions.push_back({std::cos(a), 0, std::sin(a)});
        d.colors.push_back({255, 255, 255, 0});
    }
    d.normals.assign(d.positions.size(), {0, 1, 0});
    // Vertex 0 is the centre and the rim is 1 to 16. The remainder closes the ring: i = 15 gives
    // the triangle 0, 1, 16.
    for (std::uint32_t i = 0; i < kSegments; ++i) {
        // Angles grow from +x towards +z: counter-clockwise seen from above, so the rim runs backwards.
        d.indices.insert(d.indices.end(), {0, 1 + (i + 1) % kSegments, 1 + i});
    }
    return d;
}

// Make is a template argument so that each shape gets its own static; as a plain parameter, every
// call would return the first shape built.
template <MeshData (*Make)()>
std::shared_ptr<const Mesh> Shared() {
    static const auto mesh = std::make_shared<const Mesh>(Make());
    return mesh;
}
}  // namespace

std::shared_ptr<const Mesh> Cube() { return Shared<MakeCube>(); }
std::shared_ptr<const Mesh> Plane() { return Shared<MakePlane>(); }
std::shared_ptr<const Mesh> Sphere() { return Shared<MakeSphere>(); }
std::shared_ptr<const Mesh> SoftDisc() { return Shared<MakeSoftDisc>(); }

// Names match exactly, case included; the soft disc has no name here and is reached through its
// function.
std::optional<std::shared_ptr<const Mesh>> ByName(std::string_view name) {
    if (name == "Cube") return Cube();
    if (name == "Plane") return Plane();
    if (name == "Sphere") return Sphere();
    return std::nullopt;
}

}  // namespace eng::world::primitives
