/*
 * Makes the hat models from simple shapes, each as a worn model and a loose copy. BuildHats gives
 * MakeHat a file name, a node name and a builder function; MakeHat adds the worn model's single
 * node, lets the builder hang coloured geometry on it, then derives the loose model from the
 * result. Builders work in metres around a pivot at the origin, with y up and the front on +z. The
 * order inside MakeHat matters: the loose copy and its offset come from the meshes the builder
 * leaves behind.
 */
#include "tools/model_synth/hats.h"

#include <cmath>
#include <functional>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "tools/model_synth/shapes.h"

namespace models {
namespace {

constexpr float kPi = 3.14159265358979f;

// A point is scaled first and moved afterwards, so the offset is in metres and is not stretched by
// the size.
glm::mat4 Scaled(glm::vec3 at, glm::vec3 size) { return glm::scale(glm::translate(glm::mat4(1), at), size); }

// A closed ring with a rectangular cross-section: a band round a crown or a hat.
Geometry Band(float inner, float outer, float bottom, float top, int slices) {
    return Lathe({{inner, bottom, true}, {outer, bottom, true}, {outer, top, true}, {inner, top, true}}, slices, true);
}

void Cap(Model& m, int n) {
    const int main = m.MaterialIndex("CapMain", {0.20f, 0.50f, 0.95f, 1});
    const int brim = m.MaterialIndex("CapBrim", {0.96f, 0.96f, 0.96f, 1});
    m.AddGeometry(n, main, Transformed(Dome(14, 5), Scaled({0, -0.01f, 0}, {0.178f, 0.13f, 0.172f})));
    m.AddGeometry(n, brim, Ellipsoid({0, 0.01f, 0.17f}, {0.14f, 0.014f, 0.11f}, 12, 4));
    m.AddGeometry(n, brim, Ellipsoid({0, 0.118f, 0}, glm::vec3(0.02f), 8, 4));  // the button on top
}

void Crown(Model& m, int n) {
    const int gold = m.MaterialIndex("Gold", {0.98f, 0.78f, 0.20f, 1});
    const int gem = m.MaterialIndex("Gem", {0.90f, 0.15f, 0.28f, 1});
    m.AddGeometry(n, gold, Band(0.158f, 0.178f, 0, 0.06f, 16));
    for (int i = 0; i < 6; ++i) {
        // The half step turns the ring so that no point stands dead ahead: i = 0 gives 30 degrees,
        // then 90, 150 and so on.
        const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / 6;
        const glm::vec3 dir(std::sin(a), 0, std::cos(a));  // the first points just off the front
        // 0.168 is halfway through the band's wall (0.158 to 0.178) and 0.05 is below its top at
        // 0.06, so the spike is rooted in the gold with no gap.
        const glm::vec3 foot = dir * 0.168f + glm::vec3(0, 0.05f, 0);
        // Normalizing before the 0.075 keeps foot to tip as long as the frustum below, so the bead
        // sits on the spike's point; the 0.15 leans it outward by about 8.5 degrees.
        const glm::vec3 tip = foot + glm::normalize(glm::vec3(0, 1, 0) + dir * 0.15f) * 0.075f;
        m.AddGeometry(n, gold, Transformed(Frustum(0.028f, 0, 0.075f, 6), Orient(foot, tip)));
        m.AddGeometry(n, gold, Ellipsoid(tip, glm::vec3(0.012f), 6, 3));
        m.AddGeometry(n, gem, Ellipsoid(dir * 0.178f + glm::vec3(0, 0.03f, 0), glm::vec3(0.014f), 6, 4));
    }
}

void Helmet(Model& m, int n) {
    const int steel = m.MaterialIndex("Steel", {0.70f, 0.74f, 0.80f, 1});
    const int crest = m.MaterialIndex("Crest", {0.85f, 0.20f, 0.18f, 1});
    m.AddGeometry(n, steel, Transformed(Dome(16, 6), Scaled({0, -0.05f, 0}, {0.195f, 0.175f, 0.19f})));
    // Squeezing the ring front to back gives 0.195 * 0.975 = 0.190, the dome's own depth, so the
    // rim follows its oval edge.
    m.AddGeometry(n, steel, Transformed(Torus(0.195f, 0.014f, 16, 6), Scaled({0, -0.05f, 0}, {1, 1, 0.975f})));
    m.AddGeometry(n, crest, Box({0, 0.125f, -0.01f}, {0.014f, 0.03f, 0.13f}));
}

void TopHat(Model& m, int n) {
    const int felt = m.MaterialIndex("TopHat", {0.12f, 0.12f, 0.14f, 1});
    const int band = m.MaterialIndex("HatBand", {0.78f, 0.16f, 0.22f, 1});
    m.AddGeometry(n, felt,
                  Lathe({{0, -0.005f},
                         {0.24f, -0.005f, true},
                         {0.24f, 0.012f, true},
                         {0.15f, 0.012f, true},
                         {0.14f, 0.25f, true},
                         {0, 0.25f}},
                        16));
    // The crown narrows from 0.15 to 0.14, so 0.153 stands 3 to 5 mm proud of it while 0.136 keeps
    // the inner wall buried. The bottom at 0.014 clears the brim's top by 2 mm.
    m.AddGeometry(n, band, Band(0.136f, 0.153f, 0.014f, 0.06f, 16));
}

void Beanie(Model& m, int n) {
    const int knit = m.MaterialIndex("Knit", {0.25f, 0.70f, 0.55f, 1});
    const int cuff = m.MaterialIndex("Cuff", {0.95f, 0.95f, 0.90f, 1});
    const int pompom = m.MaterialIndex("Pompom", {0.98f, 0.85f, 0.30f, 1});
    m.AddGeometry(n, knit, Transformed(Dome(14, 5), Scaled({0, 0, 0}, {0.176f, 0.16f, 0.17f})));
    m.AddGeometry(n, cuff, Transformed(Torus(0.172f, 0.026f, 16, 6), Scaled({0, 0.02f, 0}, {1, 1, 0.97f})));
    m.AddGeometry(n, pompom, Ellipsoid({0, 0.185f, 0}, glm::vec3(0.05f), 10, 6));
}

void Horns(Model& m, int n) {
    const int bone = m.MaterialIndex("Horn", {0.95f, 0.92f, 0.82f, 1});
    const int strap = m.MaterialIndex("Headband", {0.45f, 0.30f, 0.20f, 1});
    m.AddGeometry(n, strap, Transformed(Torus(0.165f, 0.02f, 16, 6), Scaled({0, 0.02f, 0}, {1, 1, 0.96f})));
    // The sign goes into the points, not into a mirroring matrix, which would reverse the winding
    // of one horn.
    for (const float side : {1.0f, -1.0f}) {
        // Out from the band, then curving up: a chain of tapering pieces with round joints.
        glm::vec3 at(side * 0.15f, 0.05f, 0.02f);
        float radius = 0.04f;
        for (int i = 0; i < 5; ++i) {
            const float a = 0.35f * static_cast<float>(i);
            const glm::vec3 next = at + glm::vec3(side * std::cos(a), std::sin(a) + 0.25f, 0) * 0.045f;
            // The pieces start at radii 0.04, 0.031, 0.024, 0.019 and 0.015, each as wide as the
            // one before it ended.
            const float nextRadius = radius * 0.78f;
            const bool last = i == 4;  // the last piece runs on to a point
            const float length = glm::length(next - at) * (last ? 1.6f : 1.0f);
            m.AddGeometry(n, bone, Transformed(Frustum(radius, last ? 0 : nextRadius, length, 8), Orient(at, next)));
            // The ball fills the wedge that opens where two pieces meet at an angle; the last
            // piece runs past its end point and needs none.
            if (i < 4) m.AddGeometry(n, bone, Ellipsoid(next, glm::vec3(nextRadius), 8, 4));
            at = next;
            radius = nextRadius;
        }
    }
}

void Party(Model& m, int n) {
    const int paper = m.MaterialIndex("PartyPaper", {0.95f, 0.40f, 0.70f, 1});
    const int ball = m.MaterialIndex("PartyBall", {0.98f, 0.90f, 0.35f, 1});
    m.AddGeometry(n, paper, Frustum(0.15f, 0, 0.30f, 14));
    m.AddGeometry(n, ball, Ellipsoid({0, 0.30f, 0}, glm::vec3(0.035f), 8, 5));
}

// The middle of everything the model's meshes hold, between the lowest and highest points.
glm::vec3 Middle(const Model& m) {
    // With no vertices the two start values cancel and the middle is the origin.
    glm::vec3 least(1e9f), most(-1e9f);
    for (const auto& mesh : m.meshes) {
        for (const auto& p : mesh.primitives) {
            for (const auto& v : p.geometry.positions) {
                least = glm::min(least, v);
                most = glm::max(most, v);
            }
        }
    }
    return (least + most) * 0.5f;
}

HatFile MakeHat(const std::string& name, const std::string& nodeName, const std::function<void(Model&, int)>& build) {
    HatFile hat;
    hat.name = name;
    hat.worn.name = nodeName;
    const int n = hat.worn.AddNode(nodeName, -1, glm::vec3(0));
    hat.worn.nodes[static_cast<std::size_t>(n)].extrasJson = R"({"attachTo": "HatSlot"})";
    build(hat.worn, n);
    // The loose copy turns about its middle when thrown; its child puts the mesh back
    // where the worn hat has it, so swapping one for the other does not jump.
    hat.loose.name = nodeName + "Loose";
    // Primitives refer to materials by index, so the materials and meshes are copied together.
    hat.loose.materials = hat.worn.materials;
    hat.loose.meshes = hat.worn.meshes;
    const glm::vec3 middle = Middle(hat.worn);
    hat.loose.AddNode(nodeName + "Loose", -1, glm::vec3(0));
    const int child = hat.loose.AddNode(nodeName, 0, -middle);
    // Mesh 0 is the only one: a builder puts all its geometry on one node, and AddGeometry makes
    // one mesh per node.
    hat.loose.nodes[static_cast<std::size_t>(child)].mesh = 0;
    return hat;
}

}  // namespace

std::vector<HatFile> BuildHats() {
    return {MakeHat("cap", "HatCap", Cap),          MakeHat("crown", "HatCrown", Crown),
            MakeHat("helmet", "HatHelmet", Helmet), MakeHat("tophat", "HatTopHat", TopHat),
            MakeHat("beanie", "HatBeanie", Beanie), MakeHat("horns", "HatHorns", Horns),
            MakeHat("party", "HatParty", Party)};
}

}  // namespace models
