/*
 * Builds a jointed figure from a set of measurements, as a tree of named nodes with separate
 * geometry on each. BuildFigure goes from the root outwards, since AddNode needs the parent's
 * index, and passes the spine and hips to the helpers that add torso, arms and legs. Nodes are
 * given offsets but no rotations; the arms' lean is baked into their geometry and child offsets.
 * Materials carries the colour indices the helpers share.
 */
#include "tools/model_synth/figure.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/model_synth/shapes.h"

namespace models {
namespace {

// Low enough for a phone with six figures on screen, round enough to read as a limb.
constexpr int kLimbSlices = 8, kLimbCapStacks = 3;

// The turn acts before the move, so a shape turns about its own origin and not about the node's.
glm::mat4 Place(glm::vec3 at, float turnZ = 0) {
    return glm::rotate(glm::translate(glm::mat4(1), at), turnZ, glm::vec3(0, 0, 1));
}

struct Materials {
    // face and shine are -1 on a figure without a face. Only AddFace reads them, and it must not
    // be called then.
    int body, accent, skin, shoe, face, shine;
};

// How far in front of the head's middle its surface is at (x, y) from the middle.
float HeadSurfaceZ(glm::vec3 radii, float x, float y) {
    // The ellipsoid equation solved for z. For an eye at (0.33r, 0.1r) on radii (r, 0.97r, 0.95r)
    // the result is about 0.89r. Beyond the outline the term goes negative, and clamping it to 0
    // keeps the square root from giving NaN.
    const float inside = 1 - (x / radii.x) * (x / radii.x) - (y / radii.y) * (y / radii.y);
    return radii.z * std::sqrt(std::max(inside, 0.0f));
}

void AddFace(Model& m, int head, glm::vec3 centre, glm::vec3 radii, const Materials& mat) {
    const float r = radii.x;
    for (const float side : {1.0f, -1.0f}) {
        // Positions are fractions of the head's radius, so the face scales with the head. Each
        // feature takes its depth from HeadSurfaceZ and is sunk slightly, so it does not float off
        // the curve.
        const float ex = side * 0.33f * r, ey = 0.1f * r;
        const glm::vec3 eye = centre + glm::vec3(ex, ey, HeadSurfaceZ(radii, ex, ey) - 0.004f);
        const glm::vec3 eyeRadii(0.14f * r, 0.19f * r, 0.075f * r);
        m.AddGeometry(head, mat.face, Ellipsoid(eye, eyeRadii, 8, 5));
        // A glint up and outward on each eye makes the face look alive without a texture.
        const glm::vec3 glint = eye + glm::vec3(side * 0.04f * r, 0.07f * r, eyeRadii.z * 0.8f);
        m.AddGeometry(head, mat.shine, Ellipsoid(glint, glm::vec3(0.045f * r), 6, 3));
        const float bx = side * 0.34f * r, by = 0.4f * r;
        const glm::vec3 brow = centre + glm::vec3(bx, by, HeadSurfaceZ(radii, bx, by) - 0.006f);
        // The inner ends lower: a keen look for a duel.
        m.AddGeometry(
            head, mat.face,
            Transformed(Ellipsoid(glm::vec3(0), {0.15f * r, 0.04f * r, 0.05f * r}, 8, 3), Place(brow, side * 0.18f)));
        m.AddGeometry(
            head, mat.skin,
            Ellipsoid(centre + glm::vec3(side * 0.97f * r, 0, -0.05f * r), {0.14f * r, 0.24f * r, 0.16f * r}, 8, 4));
    }
    const float my = -0.32f * r;
    m.AddGeometry(head, mat.face,
                  Ellipsoid(centre + glm::vec3(0, my, HeadSurfaceZ(radii, 0, my) - 0.004f),
                            {0.17f * r, 0.05f * r, 0.05f * r}, 8, 3));
    const float ny = -0.06f * r;
    m.AddGeometry(
        head, mat.skin,
        Ellipsoid(centre + glm::vec3(0, ny, HeadSurfaceZ(radii, 0, ny) - 0.02f * r), glm::vec3(0.11f * r), 8, 4));
}

void AddArm(Model& m, int spine, const FigureBuild& b, const Materials& mat, float side, const char* suffix) {
    const float turn = side * b.armSpread;  // turning -y about z by this points the arm out
    // The unit vector down the arm, which is -y turned by `turn`. A spread of 0.22 gives about
    // (0.218, -0.976) on the left and the same with x negated on the right.
    const glm::vec3 along(std::sin(turn), -std::cos(turn), 0);
    const int upper = m.AddNode(std::string("UpperArm") + suffix, spine,
                                {side * b.shoulderSpread, b.torsoHeight - b.shoulderDrop, 0});
    m.AddGeometry(upper, mat.body,
                  Transformed(Capsule(b.upperArm, b.shoulderRadius, b.elbowRadius, kLimbSlices, kLimbCapStacks),
                              Place(glm::vec3(0), turn)));
    // The elbow must lie where the turned upper arm ends. As the parent node is not rotated, the
    // offset itself has to follow the lean, or the forearm would come away from the arm.
    const int lower = m.AddNode(std::string("LowerArm") + suffix, upper, along * b.upperArm);
    m.AddGeometry(lower, mat.skin,
                  Transformed(Capsule(b.lowerArm, b.elbowRadius, b.wristRadius, kLimbSlices, kLimbCapStacks),
                              Place(glm::vec3(0), turn)));
    const int hand = m.AddNode(std::string("Hand") + suffix, lower, along * b.lowerArm);
    m.AddGeometry(hand, mat.skin,
                  Transformed(Ellipsoid(glm::vec3(0, -0.9f * b.hand.y, 0), b.hand, 10, 6), Place(glm::vec3(0), turn)));
    // Minus side puts the thumb towards the body on both hands, and positive z puts it on the side
    // the face looks to.
    const glm::vec3 thumb(-side * 0.2f * b.hand.x, -0.55f * b.hand.y, 0.8f * b.hand.z);
    m.AddGeometry(hand, mat.skin, Transformed(Ellipsoid(thumb, b.hand * 0.4f, 6, 4), Place(glm::vec3(0), turn)));
}

void AddLeg(Model& m, int hips, const FigureBuild& b, const Materials& mat, float side, const char* suffix) {
    // The -0.05 cancels the 0.05 that BuildFigure adds to the hips, so the leg joint stands
    // exactly at ankleHeight + lowerLeg + upperLeg.
    const int upper = m.AddNode(std::string("UpperLeg") + suffix, hips, {side * b.hipSpread, -0.05f, 0});
    m.AddGeometry(upper, mat.accent, Capsule(b.upperLeg, b.thighRadius, b.kneeRadius, kLimbSlices, kLimbCapStacks));
    const int lower = m.AddNode(std::string("LowerLeg") + suffix, upper, {0, -b.upperLeg, 0});
    m.AddGeometry(lower, mat.accent, Capsule(b.lowerLeg, b.kneeRadius, b.ankleRadius, kLimbSlices, kLimbCapStacks));
    const int foot = m.AddNode(std::string("Foot") + suffix, lower, {0, -b.lowerLeg, 0});
    // Going down by ankleHeight uses up what is left of the leg's height, which puts the shoe's
    // origin at y = 0, the floor.
    const glm::mat4 shoe = glm::scale(glm::translate(glm::mat4(1), {0, -b.ankleHeight, b.footForward}), b.footSize);
    m.AddGeometry(foot, mat.shoe, Transformed(Dome(12, 4), shoe));
}

void AddTorso(Model& m, int spine, const FigureBuild& b, const Materials& mat) {
    const float h = b.torsoHeight, w = b.waist, c = b.chest;
    // Pairs of radius and height, from bottom to top. Both ends have radius 0, which closes the
    // shape, and the first lies 0.1h below the spine joint so that the torso overlaps the pelvis.
    const Geometry torso = Lathe({{0, -0.1f * h},
                                  {0.85f * w, -0.07f * h},
                                  {w, 0.05f * h},
                                  {0.5f * (w + c), 0.35f * h},
                                  {c, 0.62f * h},
                                  {0.92f * c, 0.85f * h},
                                  {0.55f * c, 0.98f * h},
                                  {0, h}},
                                 12);
    // The lathe is round, so scaling z by torsoDepth makes the chest shallower than it is wide.
    m.AddGeometry(spine, mat.body, Transformed(torso, glm::scale(glm::mat4(1), {1, 1, b.torsoDepth})));
}

}  // namespace

glm::vec3 HeadCentre(const FigureBuild& build) { return {0, build.headRadius + 0.01f, 0}; }

glm::vec3 HatSlotPosition(const FigureBuild& build) {
    return HeadCentre(build) + glm::vec3(0, 0.5f * 0.97f * build.headRadius, 0);
}

Model BuildFigure(const std::string& name, const FigureBuild& b, const FigurePalette& palette) {
    Model m;
    m.name = name;
    // A braced list is evaluated left to right, so figures ask for their materials in the same
    // order whatever their colours.
    const Materials mat{m.MaterialIndex("Body", palette.body), m.MaterialIndex("Accent", palette.accent),
                        m.MaterialIndex("Skin", palette.skin), m.MaterialIndex("Shoe", palette.shoe),
                        // A figure without a face (a closed helm) carries no face materials.
                        b.face ? m.MaterialIndex("Face", {0.13f, 0.1f, 0.12f, 1}, true) : -1,
                        b.face ? m.MaterialIndex("EyeShine", {1, 1, 1, 1}, true) : -1};
    // The root stands on the floor between the feet and has no geometry of its own.
    const int root = m.AddNode(name, -1, glm::vec3(0));
    const float hipJoint = b.ankleHeight + b.lowerLeg + b.upperLeg;
    const int hips = m.AddNode("Hips", root, {0, hipJoint + 0.05f, 0});
    m.AddGeometry(hips, mat.accent, Ellipsoid({0, -0.02f, 0}, b.pelvis, 12, 7));
    const int spine = m.AddNode("Spine", hips, {0, b.spineAboveHips, 0});
    AddTorso(m, spine, b, mat);

    const int head = m.AddNode("Head", spine, {0, b.torsoHeight, 0});
    // The neck belongs to the Head node, so it turns with the head and not with the torso.
    m.AddGeometry(head, mat.skin, Frustum(b.neckRadius, 0.95f * b.neckRadius, 0.12f, 10));
    const glm::vec3 centre = HeadCentre(b);
    const glm::vec3 radii(b.headRadius, 0.97f * b.headRadius, 0.95f * b.headRadius);
    m.AddGeometry(head, mat.skin, Ellipsoid(centre, radii, 14, 10));
    if (b.face) AddFace(m, head, centre, radii, mat);
    // An empty node that marks where a hat goes; as a child of Head it follows the head's turns.
    m.AddNode("HatSlot", head, HatSlotPosition(b));

    // Side 1 is +x and goes with ".L", -1 with ".R". The clip paths depend on these suffixes.
    AddArm(m, spine, b, mat, 1, ".L");
    AddArm(m, spine, b, mat, -1, ".R");
    AddLeg(m, hips, b, mat, 1, ".L");
    AddLeg(m, hips, b, mat, -1, ".R");
    return m;
}

}  // namespace models
