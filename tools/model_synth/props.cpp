/*
 * Builds the ground tile and the props as models of one node each, in metres. Single makes the
 * model and its node, and each builder then hangs shapes from shapes.cpp on node 0, one
 * AddGeometry call per piece, under the materials it registers. The irregular ones draw their
 * variation from Hash with fixed seeds and keep no state between calls, so a rebuild gives the
 * same vertices and shades.
 */
#include "tools/model_synth/props.h"

#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/model_synth/shapes.h"

namespace models {
namespace {

// A repeatable number in [0, 1) for an integer: the same rock every run.
float Hash(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // Sixteen bits fit a float exactly, so the largest result is 65535/65536 and rounding can't
    // reach 1.
    return static_cast<float>(n & 0xffffu) / 65536.0f;
}

// `g` with every vertex pushed in or out from `centre` by up to `amount` of its distance.
Geometry Lumpy(Geometry g, glm::vec3 centre, float amount, std::uint32_t seed) {
    for (std::size_t i = 0; i < g.positions.size(); ++i) {
        // The factor stays within 1 ± amount: 0.18 gives 0.82 to 1.18. Noise goes by vertex index,
        // so a corner stored twice would be torn apart; the ellipsoids passed here have no sharp
        // points, and Lathe emits each of their points once.
        const float f = 1 + amount * (2 * Hash(seed + static_cast<std::uint32_t>(i)) - 1);
        g.positions[i] = centre + (g.positions[i] - centre) * f;
    }
    return g;
}

Model Single(const char* name) {
    Model m;
    m.name = name;
    m.AddNode(name, -1, glm::vec3(0));
    return m;
}

}  // namespace

Model BuildGroundTile() {
    Model m = Single("GroundTile");
    m.colorStorage = ColorStorage::Byte;
    Geometry g;
    constexpr int kCells = 8;
    constexpr float kSize = 4, kCell = kSize / kCells;
    for (int row = 0; row < kCells; ++row) {
        for (int col = 0; col < kCells; ++col) {
            // Squares of their own so each keeps a flat shade; a little noise keeps it from looking printed.
            const float shade =
                ((row + col) % 2 == 0 ? 1.0f : 0.93f) - 0.03f * Hash(static_cast<std::uint32_t>(row * kCells + col));
            const float x = -kSize / 2 + kCell * static_cast<float>(col),
                        z = -kSize / 2 + kCell * static_cast<float>(row);
            // Taken before the insert, so the square's six indices count from its own first
            // corner.
            const auto base = static_cast<std::uint32_t>(g.positions.size());
            g.positions.insert(g.positions.end(),
                               {{x, 0, z}, {x, 0, z + kCell}, {x + kCell, 0, z + kCell}, {x + kCell, 0, z}});
            g.normals.insert(g.normals.end(), 4, glm::vec3(0, 1, 0));
            g.colors.insert(g.colors.end(), 4, glm::vec4(shade, shade, shade, 1));
            // This corner order winds counter-clockwise seen from above, matching the +y normals.
            g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    m.AddGeometry(0, m.MaterialIndex("Ground", glm::vec4(1)), g);
    return m;
}

Model BuildRock() {
    Model m = Single("Rock");
    // The centre is lower than the vertical radius, 0.16 against 0.26, so the underside stays
    // below y = 0 even where the lumps pull it in.
    Geometry g = Lumpy(Ellipsoid({0, 0.16f, 0}, {0.36f, 0.26f, 0.30f}, 8, 5), {0, 0.16f, 0}, 0.18f, 7);
    g.colors.clear();
    for (std::size_t i = 0; i < g.positions.size(); ++i) {
        // Offset 100 keeps the greys independent of the shape: the 34 vertices use hashes 7 to 40
        // for lumps and 100 to 133 here.
        const float grey = 0.55f + 0.2f * Hash(100 + static_cast<std::uint32_t>(i));
        g.colors.emplace_back(grey, grey, grey * 1.04f, 1);
    }
    m.AddGeometry(0, m.MaterialIndex("Rock", glm::vec4(1)), Faceted(g));
    return m;
}

Model BuildTree() {
    Model m = Single("Tree");
    m.AddGeometry(0, m.MaterialIndex("Bark", {0.50f, 0.33f, 0.20f, 1}), Frustum(0.09f, 0.06f, 0.75f, 8));
    const int leaves = m.MaterialIndex("Leaves", {0.28f, 0.62f, 0.30f, 1});
    // Each tier starts below the tip of the one under it: they span 0.50 to 1.20, 0.85 to 1.45 and
    // 1.18 to 1.90. The trunk ends at 0.75, hidden inside the lowest.
    const float tiers[3][3] = {
        {0.55f, 0.50f, 0.70f}, {0.45f, 0.85f, 0.60f}, {0.32f, 1.18f, 0.72f}};  // radius, foot, height
    for (const auto& t : tiers) {
        m.AddGeometry(0, leaves,
                      Faceted(Transformed(Frustum(t[0], 0, t[2], 9), glm::translate(glm::mat4(1), {0, t[1], 0}))));
    }
    return m;
}

Model BuildBush() {
    Model m = Single("Bush");
    const int leaves = m.MaterialIndex("BushLeaves", {0.33f, 0.66f, 0.28f, 1});
    const glm::vec4 lumps[3] = {{0, 0.28f, 0, 0.32f}, {0.26f, 0.2f, 0.08f, 0.22f}, {-0.22f, 0.2f, -0.06f, 0.24f}};
    std::uint32_t seed = 20;
    for (const auto& l : lumps) {
        const glm::vec3 centre(l.x, l.y, l.z);
        // Seeds run 70, 120, 170; the step of 50 exceeds a lump's 34 vertices, so no two lumps
        // share noise.
        m.AddGeometry(
            0, leaves,
            Faceted(Lumpy(Ellipsoid(centre, glm::vec3(l.w, 0.85f * l.w, l.w), 8, 5), centre, 0.12f, seed += 50)));
    }
    return m;
}

Model BuildFence() {
    Model m = Single("Fence");
    const int wood = m.MaterialIndex("FenceWood", {0.78f, 0.60f, 0.40f, 1});
    for (const float x : {-0.95f, 0.95f}) {
        m.AddGeometry(0, wood, Box({x, 0.45f, 0}, {0.05f, 0.45f, 0.05f}));
        // A four-sided cone has its corners on the axes, so an eighth of a turn brings them over
        // the post's; 0.071 is the post's half width 0.05 times the square root of 2.
        m.AddGeometry(
            0, wood,
            Faceted(Transformed(Frustum(0.071f, 0, 0.06f, 4), glm::rotate(glm::translate(glm::mat4(1), {x, 0.9f, 0}),
                                                                          0.785398f, glm::vec3(0, 1, 0)))));
    }
    // The rails reach x = ±1, flush with the posts' outer faces, and their backs at z = 0.045 sink
    // 5 mm into the posts.
    for (const float y : {0.35f, 0.7f}) m.AddGeometry(0, wood, Box({0, y, 0.06f}, {1.0f, 0.05f, 0.015f}));
    return m;
}

Model BuildCrate() {
    Model m = Single("Crate");
    const int boards = m.MaterialIndex("CrateWood", {0.80f, 0.60f, 0.36f, 1});
    const int frame = m.MaterialIndex("CrateFrame", {0.55f, 0.38f, 0.22f, 1});
    constexpr float h = 0.4f, f = 0.045f;  // half the crate, half a frame bar's width
    m.AddGeometry(0, boards, Box({0, h, 0}, glm::vec3(h - 0.01f)));
    // The twelve edges, each a bar standing a little proud of the boards.
    for (const float a : {-1.0f, 1.0f}) {
        for (const float b : {-1.0f, 1.0f}) {
            // The uprights take the full height and the other bars stop at h - 2f = 0.31, where
            // the uprights begin, so bars meet without overlapping.
            m.AddGeometry(0, frame, Box({a * (h - f), h, b * (h - f)}, {f, h, f}));
            m.AddGeometry(0, frame, Box({0, h + a * (h - f), b * (h - f)}, {h - 2 * f, f, f}));
            m.AddGeometry(0, frame, Box({a * (h - f), h + b * (h - f), 0}, {f, f, h - 2 * f}));
        }
    }
    return m;
}

}  // namespace models
