/*
 * Sizes three kinds of worn pieces from the fighter's own FigureBuild and turns each into two
 * models. The piece functions return shapes and a material table for the left side, and Side packs
 * them into a model, mirroring the geometry for the right. Because the main radii are multiples of
 * the body's, a change to FighterBuild resizes the pieces along with the figure.
 */
#include "tools/model_synth/accessories.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/model_synth/fighter.h"
#include "tools/model_synth/shapes.h"

namespace models {
namespace {

// A piece's shapes and materials, built for the left side.
struct Piece {
    // Primitives refer to this list by position, so reordering it means changing the indices
    // below.
    std::vector<Material> materials;
    std::vector<Primitive> primitives;
};

// The figure's arm nodes carry no rotation, so the lean has to be baked into the glove just as
// AddArm bakes it into the hand. The main ellipsoid is centred almost where the hand's is and is
// 1.35 times as large, so it encloses the hand.
Piece Gloves(const FigureBuild& b) {
    // Along the left forearm, which hangs turned out by armSpread.
    const glm::mat4 arm = glm::rotate(glm::mat4(1), b.armSpread, glm::vec3(0, 0, 1));
    Piece p;
    p.materials = {{"Glove", {0.86f, 0.16f, 0.16f, 1}}, {"GloveCuff", {0.96f, 0.96f, 0.96f, 1}}};
    Geometry glove = Ellipsoid({0, -0.9f * b.hand.y, 0.005f}, b.hand * 1.35f, 12, 7);
    Append(glove, Ellipsoid({-0.25f * b.hand.x, -0.55f * b.hand.y, 1.0f * b.hand.z}, b.hand * 0.55f, 8, 5));
    p.primitives.push_back({0, Transformed(glove, arm)});
    // The translation acts first: the cuff moves 0.03 down the arm's own axis and is then turned
    // with it.
    p.primitives.push_back({1, Transformed(Frustum(b.wristRadius * 1.45f, b.wristRadius * 1.35f, 0.06f, 12),
                                           arm * glm::translate(glm::mat4(1), {0, -0.03f, 0}))});
    return p;
}

Piece ShoulderPads(const FigureBuild& b) {
    Piece p;
    p.materials = {{"Pad", {0.72f, 0.74f, 0.80f, 1}}, {"PadTrim", {0.98f, 0.78f, 0.20f, 1}}};
    // A dome over the shoulder, tipped out so it sheds over the upper arm.
    const glm::mat4 tip = glm::rotate(glm::translate(glm::mat4(1), {0.01f, 0.0f, 0}), -0.45f, glm::vec3(0, 0, 1));
    // Pad and trim share both r and tip, so they grow and tilt together.
    const float r = b.shoulderRadius * 1.75f;
    p.primitives.push_back({0, Transformed(Dome(14, 4), tip * glm::scale(glm::mat4(1), {r, 0.7f * r, r}))});
    p.primitives.push_back({1, Transformed(Torus(r, 0.012f, 14, 5), tip)});
    return p;
}

Piece Boots(const FigureBuild& b) {
    Piece p;
    p.materials = {{"Boot", {0.46f, 0.29f, 0.16f, 1}}, {"BootCuff", {0.30f, 0.19f, 0.11f, 1}}};
    // Placed like the shoe in AddLeg but 10 to 15 percent larger on each axis, so the shoe stays
    // covered.
    const glm::vec3 size = b.footSize * glm::vec3(1.15f, 1.12f, 1.1f);
    p.primitives.push_back(
        {0,
         Transformed(Dome(14, 4), glm::scale(glm::translate(glm::mat4(1), {0, -b.ankleHeight, b.footForward}), size))});
    p.primitives.push_back({1, Frustum(b.ankleRadius * 1.45f, b.ankleRadius * 1.55f, 0.14f, 12)});
    return p;
}

AccessoryFile Side(const std::string& file, const std::string& kind, const std::string& part, const Piece& piece,
                   bool left) {
    AccessoryFile out;
    const std::string suffix = left ? ".L" : ".R";
    out.fileName = file + (left ? "_l.gltf" : "_r.gltf");
    out.model.name = kind + suffix;
    out.model.materials = piece.materials;
    const int n = out.model.AddNode(kind + suffix, -1, glm::vec3(0));
    // Tells which part wears the piece; the left glove gets {"attachTo": "Hand.L"}.
    out.model.nodes[0].extrasJson = R"({"attachTo": ")" + part + suffix + "\"}";
    // Negating x also turns the left arm's outward lean into the right arm's, so no piece needs a
    // second build.
    const glm::mat4 mirror = glm::scale(glm::mat4(1), {-1, 1, 1});
    for (const auto& primitive : piece.primitives) {
        out.model.AddGeometry(n, primitive.material,
                              left ? primitive.geometry : Transformed(primitive.geometry, mirror));
    }
    return out;
}

}  // namespace

std::vector<AccessoryFile> BuildAccessories() {
    const FigureBuild b = FighterBuild();
    std::vector<AccessoryFile> files;
    const struct {
        const char* file;
        const char* kind;
        const char* part;
        Piece piece;
    } kinds[] = {{"glove", "Glove", "Hand", Gloves(b)},
                 {"shoulder_pad", "ShoulderPad", "UpperArm", ShoulderPads(b)},
                 {"boot", "Boot", "Foot", Boots(b)}};
    // Two files per kind, six in all, from glove_l.gltf to boot_r.gltf.
    for (const auto& k : kinds) {
        files.push_back(Side(k.file, k.kind, k.part, k.piece, true));
        files.push_back(Side(k.file, k.kind, k.part, k.piece, false));
    }
    return files;
}

}  // namespace models
