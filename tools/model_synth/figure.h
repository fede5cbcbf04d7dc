#pragma once
// An articulated figure: one node per body part, each pivoting at its joint, so clips
// and ragdolls move the parts by name. Fighters and bosses are figures of other builds.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "tools/model_synth/model.h"

namespace models {

// Sizes in metres. The figure stands on y = 0 facing +z; its left (.L) is +x.
struct FigureBuild {
    float ankleHeight = 0.09f;                 // the Foot pivot above the ground
    float lowerLeg = 0.38f, upperLeg = 0.38f;  // joint to joint
    float hipSpread = 0.10f;                   // x of each hip joint
    float thighRadius = 0.085f, kneeRadius = 0.068f, ankleRadius = 0.052f;
    glm::vec3 footSize{0.068f, 0.095f, 0.135f};  // half width, height, half length
    float footForward = 0.045f;                  // the foot's middle ahead of the ankle
    glm::vec3 pelvis{0.165f, 0.11f, 0.12f};      // radii
    float spineAboveHips = 0.08f;
    float waist = 0.135f, chest = 0.18f, torsoHeight = 0.44f, torsoDepth = 0.72f;  // depth: z over x
    float shoulderSpread = 0.245f, shoulderDrop = 0.08f;                           // from the top of the torso
    float upperArm = 0.26f, lowerArm = 0.24f;
    float shoulderRadius = 0.06f, elbowRadius = 0.05f, wristRadius = 0.042f;
    float armSpread = 0.10f;                // radians out from straight down
    glm::vec3 hand{0.042f, 0.055f, 0.05f};  // radii of the fist
    float neckRadius = 0.055f;
    float headRadius = 0.185f;
    bool face = true;  // eyes, brows, mouth; a visor figure has none
};

// The colours of a build; each becomes the material of that name, so a skin is switched
// by giving these materials other colours.
struct FigurePalette {
    glm::vec4 body;    // "Body": shirt and sleeves
    glm::vec4 accent;  // "Accent": shorts and trousers
    glm::vec4 skin;    // "Skin": head, forearms, hands
    glm::vec4 shoe;    // "Shoe"
};

// The figure named `name` (its root node). Node tree and pivots are written in
// content/models/README.md; the Head mesh is centred `HeadCentre` above the neck.
Model BuildFigure(const std::string& name, const FigureBuild& build, const FigurePalette& palette);
// Where the head's middle sits in the Head node, and the HatSlot in it.
glm::vec3 HeadCentre(const FigureBuild& build);
glm::vec3 HatSlotPosition(const FigureBuild& build);

}  // namespace models
