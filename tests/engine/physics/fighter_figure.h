#pragma once
// The fighter's parts as the model names them, for ragdoll tests and the physics
// benchmark: Y up, facing +z, about 1.8 high, pivots at the joints.
#include <string>

#include "engine/scene_object.h"
#include "engine/transform.h"

namespace dwtest {

inline eng::SceneObject& FigurePart(const std::string& name, eng::SceneObject& parent, glm::vec3 local) {
    auto& o = eng::SceneObject::Create(name, &parent);
    o.GetTransform().SetLocalPosition(local);
    return o;
}

// "Fighter" at `at` → "Hips" → "Spine" → "Head"; "Spine" → "UpperArm.L" → "LowerArm.L" →
// "Hand.L" (and .R); "Hips" → "UpperLeg.L" → "LowerLeg.L" → "Foot.L" (and .R). Left is −x.
inline eng::SceneObject& MakeFighterFigure(glm::vec3 at) {
    auto& root = eng::SceneObject::Create("Fighter");
    root.GetTransform().SetPosition(at);
    auto& hips = FigurePart("Hips", root, {0, 1, 0});
    auto& spine = FigurePart("Spine", hips, {0, 0.1f, 0});
    FigurePart("Head", spine, {0, 0.5f, 0});
    for (const char* side : {".L", ".R"}) {
        const float x = std::string(side) == ".L" ? -1.0f : 1.0f;
        auto& upperArm = FigurePart(std::string("UpperArm") + side, spine, {0.2f * x, 0.42f, 0});
        auto& lowerArm = FigurePart(std::string("LowerArm") + side, upperArm, {0.28f * x, 0, 0});
        FigurePart(std::string("Hand") + side, lowerArm, {0.25f * x, 0, 0});
        auto& upperLeg = FigurePart(std::string("UpperLeg") + side, hips, {0.1f * x, -0.05f, 0});
        auto& lowerLeg = FigurePart(std::string("LowerLeg") + side, upperLeg, {0, -0.45f, 0});
        FigurePart(std::string("Foot") + side, lowerLeg, {0, -0.42f, 0});
    }
    return root;
}

}  // namespace dwtest
