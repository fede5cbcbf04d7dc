/*
 * Builds two large figures by filling a FigureBuild with their proportions, letting BuildFigure
 * make the body, and then adding armour to the nodes it made. The armour is looked up by node
 * name, so it can only be added after BuildFigure returns. It is placed in the space of its node
 * and moves with that part.
 */
#include "tools/model_synth/bosses.h"

#include <glm/gtc/matrix_transform.hpp>

#include "tools/model_synth/figure.h"
#include "tools/model_synth/shapes.h"

namespace models {
namespace {

// A band around a limb turned out by `turn` about z: bracers and cuffs.
Geometry Around(Geometry g, float turn, float drop) {
    // The drop acts first, along the limb, and the turn then swings it about the joint. A turn of
    // 0.22 and a drop of 0.28 land at about (0.061, -0.273).
    return Transformed(std::move(g),
                       glm::translate(glm::rotate(glm::mat4(1), turn, glm::vec3(0, 0, 1)), {0, -drop, 0}));
}

}  // namespace

Model BuildBrute() {
    FigureBuild b;
    // Heights add up along the nodes: hips at 0.11 + 0.42 + 0.44 + 0.05 = 1.02, head joint at 1.02
    // + 0.10 + 0.62 = 1.74, top of the skull at 1.74 + 0.21 + 0.194, about 2.14. Changing one of
    // them shifts everything above it.
    b.ankleHeight = 0.11f, b.lowerLeg = 0.42f, b.upperLeg = 0.44f, b.hipSpread = 0.16f;
    b.thighRadius = 0.13f, b.kneeRadius = 0.11f, b.ankleRadius = 0.085f;
    b.footSize = {0.10f, 0.12f, 0.19f}, b.footForward = 0.06f;
    b.pelvis = {0.26f, 0.16f, 0.19f}, b.spineAboveHips = 0.10f;
    b.waist = 0.22f, b.chest = 0.36f, b.torsoHeight = 0.62f, b.torsoDepth = 0.70f;
    b.shoulderSpread = 0.44f, b.shoulderDrop = 0.12f, b.upperArm = 0.36f, b.lowerArm = 0.34f;
    b.shoulderRadius = 0.12f, b.elbowRadius = 0.105f, b.wristRadius = 0.09f, b.armSpread = 0.22f;
    b.hand = {0.095f, 0.11f, 0.10f}, b.neckRadius = 0.10f, b.headRadius = 0.20f;
    Model m = BuildFigure(
        "Fighter", b,
        {{0.62f, 0.27f, 0.14f, 1}, {0.24f, 0.20f, 0.18f, 1}, {0.80f, 0.60f, 0.45f, 1}, {0.22f, 0.18f, 0.16f, 1}});
    const int iron = m.MaterialIndex("Iron", {0.42f, 0.43f, 0.47f, 1});
    for (const char* side : {"L", "R"}) {
        // Same sign rule as AddArm, left positive, so the bracer lies along the forearm.
        const float turn = (side[0] == 'L' ? 1.0f : -1.0f) * b.armSpread;
        const int lower = m.NodeIndex(std::string("LowerArm.") + side);
        m.AddGeometry(lower, iron,
                      Around(Frustum(b.elbowRadius * 1.1f, b.wristRadius * 1.15f, 0.18f, 10), turn, 0.28f));
    }
    // Squeezed in z because the pelvis is shallower (0.19) than it is wide (0.26).
    m.AddGeometry(m.NodeIndex("Hips"), iron,
                  Transformed(Torus(0.25f, 0.035f, 16, 6),
                              glm::scale(glm::translate(glm::mat4(1), {0, 0.06f, 0}), {1, 1, 0.78f})));
    return m;
}

Model BuildKnight() {
    FigureBuild b;
    b.ankleHeight = 0.10f, b.lowerLeg = 0.42f, b.upperLeg = 0.42f, b.hipSpread = 0.13f;
    b.thighRadius = 0.105f, b.kneeRadius = 0.088f, b.ankleRadius = 0.068f;
    b.footSize = {0.085f, 0.11f, 0.16f}, b.footForward = 0.05f;
    b.pelvis = {0.21f, 0.14f, 0.16f}, b.spineAboveHips = 0.09f;
    b.waist = 0.18f, b.chest = 0.27f, b.torsoHeight = 0.54f, b.torsoDepth = 0.75f;
    b.shoulderSpread = 0.34f, b.shoulderDrop = 0.10f, b.upperArm = 0.32f, b.lowerArm = 0.29f;
    b.shoulderRadius = 0.085f, b.elbowRadius = 0.072f, b.wristRadius = 0.06f, b.armSpread = 0.14f;
    // With face off, BuildFigure adds no eyes, brows, ears, mouth or nose, which would otherwise
    // sit under the helm.
    b.hand = {0.065f, 0.08f, 0.072f}, b.neckRadius = 0.08f, b.headRadius = 0.19f, b.face = false;
    const glm::vec4 steel{0.70f, 0.73f, 0.79f, 1};
    Model m = BuildFigure("Fighter", b,
                          {steel, {0.18f, 0.24f, 0.62f, 1}, {0.62f, 0.65f, 0.71f, 1}, {0.35f, 0.36f, 0.41f, 1}});
    const int gold = m.MaterialIndex("Gold", {0.98f, 0.78f, 0.20f, 1});
    const int visor = m.MaterialIndex("Visor", {0.05f, 0.05f, 0.08f, 1}, true);
    const int head = m.NodeIndex("Head");
    // The helm: a shell just over the head, a slit across the front, a crest ridge.
    const glm::vec3 centre = HeadCentre(b);
    // The skull's radii are 1, 0.97 and 0.95 times headRadius, so these factors clear it on each
    // axis. The material repeats the body's name and colour.
    m.AddGeometry(head, m.MaterialIndex("Body", steel),
                  Ellipsoid(centre, glm::vec3(1.06f, 1.04f, 1.04f) * b.headRadius, 14, 10));
    // The helm's front is 1.04 * 0.19, about 0.198, from the centre. The slit and crest use fixed
    // offsets, so a larger headRadius would bury them.
    m.AddGeometry(head, visor, Box(centre + glm::vec3(0, 0.01f, 0.16f), {0.12f, 0.018f, 0.05f}));
    m.AddGeometry(head, gold, Box(centre + glm::vec3(0, 0.17f, -0.01f), {0.016f, 0.045f, 0.15f}));
    for (const char* side : {"L", "R"}) {
        const float s = side[0] == 'L' ? 1.0f : -1.0f;
        // The sign s flips both the offset and the angle, so each pauldron tips outward on its own
        // side.
        const glm::mat4 tip =
            glm::rotate(glm::translate(glm::mat4(1), {s * 0.01f, 0.01f, 0}), -s * 0.5f, glm::vec3(0, 0, 1));
        const float r = b.shoulderRadius * 1.9f;
        const int upper = m.NodeIndex(std::string("UpperArm.") + side);
        m.AddGeometry(upper, m.MaterialIndex("Body", steel),
                      Transformed(Dome(14, 4), tip * glm::scale(glm::mat4(1), {r, 0.75f * r, r})));
        m.AddGeometry(upper, gold, Transformed(Torus(r, 0.014f, 14, 5), tip));
    }
    m.AddGeometry(m.NodeIndex("Hips"), gold,
                  Transformed(Torus(0.205f, 0.028f, 16, 6),
                              glm::scale(glm::translate(glm::mat4(1), {0, 0.05f, 0}), {1, 1, 0.8f})));
    return m;
}

}  // namespace models
