#pragma once
// A fighter that goes limp: a body and a joint per part, kinematic while it is animated,
// dynamic once let go, back to its rest pose when reset.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/object.h"

namespace eng {
class SceneObject;
}

namespace eng::physics {

class Rigidbody;

// On a figure's root. The parts are found by name anywhere below it; each gets a
// Rigidbody, a collider and, but for the hips, a CharacterJoint to the part it hangs from:
//   Hips                         box 0.3 × 0.2 × 0.2 on its pivot
//   Spine (from Hips)            capsule, radius 0.12, pivot to Head
//   Head (from Spine)            ball, radius 0.11, just above its pivot along its y
//   UpperArm.L/R (from Spine)    capsule, radius 0.05, pivot to LowerArm
//   LowerArm.L/R (from UpperArm) capsule, radius 0.045, pivot to Hand (which rides on it)
//   UpperLeg.L/R (from Hips)     capsule, radius 0.07, pivot to LowerLeg
//   LowerLeg.L/R (from UpperLeg) capsule, radius 0.06, pivot to Foot (which rides on it)
// A capsule lies along the axis nearest to the bone (its next part's place in its
// space); a lower limb without its hand or foot is taken to be as long as the limb
// above it, straight on. Joints twist about the bone. The parts do not collide with
// each other. Sizes are in the parts' space (about 1.8 high at scale 1).
class Ragdoll : public Behaviour {
public:
    static constexpr std::array<std::string_view, 11> kParts = {
        "Hips", "Spine", "Head", "UpperArm.L", "LowerArm.L", "UpperArm.R", "LowerArm.R",
        "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"};

    // Kilograms shared out among the parts at Build (above 0; std::invalid_argument otherwise).
    float TotalMass() const { return _totalMass; }
    void SetTotalMass(float kilograms);

    // Sets the parts up (at Awake, if not yet) and records each part's local position and
    // rotation as the rest pose. Throws InvalidOperationException naming a part that is
    // missing below this object, or one already set up by another ragdoll.
    void Build();
    bool IsBuilt() const { return !_parts.empty(); }

    // Active: every part dynamic, woken, falling with the motion it had. Inactive: every
    // part kinematic again and back at its rest pose. Builds first when need be.
    bool IsRagdollActive() const { return _active; }
    void SetRagdollActive(bool active);

    // The body of part `name`, or null (not built, or no such part).
    Rigidbody* PartBody(std::string_view name) const;

    void CopyFrom(const Ragdoll& other) { _totalMass = other._totalMass; }

protected:
    void Awake() override;

private:
    struct Part {
        std::string_view name;
        WeakRef<SceneObject> object;
        Rigidbody* body = nullptr;
        glm::vec3 restPosition{0};
        glm::quat restRotation{1, 0, 0, 0};
    };
    void SetUpPart(Part& part, const Part* parent);

    float _totalMass = 70;
    bool _active = false;
    std::vector<Part> _parts;  // in kParts order, parents before children
};

}  // namespace eng::physics
