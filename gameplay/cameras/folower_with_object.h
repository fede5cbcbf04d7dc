#pragma once
// FolowerWithObject: keeps its object just above another (a bar above a fighter), both
// under the same parent: each frame its local position is the target's plus 1.9 up.
#include <string>

#include <glm/vec3.hpp>

#include "engine/component.h"

namespace eng {
class SceneObject;
}

namespace Nimbrel::HyperCasualTemplate {

class FolowerWithObject : public eng::Behaviour {
public:
    static constexpr glm::vec3 kAbove{0, 1.9f, 0};

    eng::SceneObject* target = nullptr;  // found by targetPath in Awake when null
    // Content: the target from this object's parent, child names joined by '/' (a sibling).
    std::string targetPath;

    void CopyFrom(const FolowerWithObject& other) { targetPath = other.targetPath; }

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
