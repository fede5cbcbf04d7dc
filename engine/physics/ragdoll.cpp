/*
 * Turns a figure's named parts into jointed physics bodies and switches them between following the
 * scene and falling freely. Build looks up the parts that kPlans lists, has SetUpPart give each a
 * collider, a body and, where it has a parent, a joint, and then stops the parts from colliding
 * with one another. The bodies start kinematic. SetRagdollActive makes them dynamic, or makes them
 * kinematic again and restores the local poses recorded during Build.
 */
#include "engine/physics/ragdoll.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/exceptions.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace eng::physics {
namespace {
enum class Shape { Box, Ball, Capsule };

// The mass share is a fraction of the total: at 70 kilograms the spine's 0.33 comes to 23.1. The
// hips leave the radius and limits at 0, since a box uses no radius and a part without a parent
// gets no joint.
struct PartPlan {
    std::string_view name;
    std::string_view parent;  // "" for the hips
    std::string_view next;    // where the bone ends; "" for none
    Shape shape;
    float radius;
    float massShare;
    float twist, swing1, swing2;  // degrees
};

// The shares add up to 1: about a person's.
constexpr PartPlan kPlans[] = {
    {"Hips", "", "Spine", Shape::Box, 0, 0.15f, 0, 0, 0},
    {"Spine", "Hips", "Head", Shape::Capsule, 0.12f, 0.33f, 15, 30, 30},
    {"Head", "Spine", "", Shape::Ball, 0.11f, 0.08f, 40, 30, 30},
    {"UpperArm.L", "Spine", "LowerArm.L", Shape::Capsule, 0.05f, 0.035f, 30, 80, 80},
    {"LowerArm.L", "UpperArm.L", "Hand.L", Shape::Capsule, 0.045f, 0.025f, 10, 70, 70},
    {"UpperArm.R", "Spine", "LowerArm.R", Shape::Capsule, 0.05f, 0.035f, 30, 80, 80},
    {"LowerArm.R", "UpperArm.R", "Hand.R", Shape::Capsule, 0.045f, 0.025f, 10, 70, 70},
    {"UpperLeg.L", "Hips", "LowerLeg.L", Shape::Capsule, 0.07f, 0.10f, 20, 60, 40},
    {"LowerLeg.L", "UpperLeg.L", "Foot.L", Shape::Capsule, 0.06f, 0.06f, 5, 70, 70},
    {"UpperLeg.R", "Hips", "LowerLeg.R", Shape::Capsule, 0.07f, 0.10f, 20, 60, 40},
    {"LowerLeg.R", "UpperLeg.R", "Foot.R", Shape::Capsule, 0.06f, 0.06f, 5, 70, 70},
};
// This compares only the number of entries. The names and their order have to be kept the same in
// both tables by hand.
static_assert(std::size(kPlans) == Ragdoll::kParts.size());

// Searches depth first and tests a child before what lies below it, so the first match in that
// order wins when a name occurs twice. The root itself is not tested.
SceneObject* FindBelow(const SceneObject& root, std::string_view name) {
    for (const auto& child : root.Children()) {
        if (child->Name() == name) return child.get();
        if (SceneObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// The bone of `part` in its own space: to its next part, or (none) straight on from its parent.
glm::vec3 BoneOf(const SceneObject& part, const PartPlan& plan) {
    const Transform& t = part.GetTransform();
    if (const SceneObject* next = plan.next.empty() ? nullptr : FindBelow(part, plan.next)) {
        return glm::vec3(t.WorldToLocal() * glm::vec4(next->GetTransform().Position(), 1));
    }
    // The local position is the offset from the parent in the parent's axes; undoing the part's
    // own rotation gives the same direction in the part's axes. An unrotated part at (0, -0.3, 0)
    // gets the bone (0, -0.3, 0).
    return glm::inverse(t.LocalRotation()) * t.LocalPosition();
}

// The sign does not matter and a tie goes to the earlier axis: (0.1, -0.4, 0.1) gives 1, for y.
int LongestAxis(glm::vec3 v) {
    const glm::vec3 a = glm::abs(v);
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

// The name must be one from kPlans, because the search result is used without checking for the
// end.
const PartPlan& PlanOf(std::string_view name) {
    return *std::find_if(std::begin(kPlans), std::end(kPlans), [&](const PartPlan& s) { return s.name == name; });
}
}  // namespace

void Ragdoll::SetTotalMass(float kilograms) {
    // Written as a negated test so that NaN is refused as well.
    if (!(kilograms > 0)) throw std::invalid_argument("ragdoll mass " + std::to_string(kilograms) + " must be above 0 kilograms");
    _totalMass = kilograms;
}

void Ragdoll::Awake() {
    if (!IsBuilt()) Build();
}

void Ragdoll::Build() {
    if (IsBuilt()) return;
    // Parts are gathered in a local list first. If one is missing or already has a body, the
    // exception leaves no component added and _parts empty, so Build can be called again.
    std::vector<Part> parts;
    for (const PartPlan& plan : kPlans) {
        SceneObject* object = FindBelow(GameObject(), plan.name);
        if (object == nullptr) {
            throw InvalidOperationException("ragdoll on \"" + GameObject().Name() + "\": no part named \"" +
                                            std::string(plan.name) + "\" below it");
        }
        if (object->GetComponent<Rigidbody>() != nullptr) {
            throw InvalidOperationException("ragdoll on \"" + GameObject().Name() + "\": part \"" + std::string(plan.name) +
                                            "\" already has a Rigidbody; give each part to one ragdoll only");
        }
        parts.push_back({plan.name, object, nullptr, {}, {}});
    }
    _parts = std::move(parts);
    for (Part& part : _parts) {
        const PartPlan& plan = PlanOf(part.name);
        const Part* parent = nullptr;
        for (const Part& p : _parts) {
            // The hips' empty parent name matches no part and leaves the pointer null. For the
            // others, the parent's body already exists because kPlans lists parents before their
            // children.
            if (p.name == plan.parent) parent = &p;
        }
        SetUpPart(part, parent);
    }
    // Visits each pair once: 11 parts make 55 pairs.
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        for (std::size_t j = i + 1; j < _parts.size(); ++j) _parts[i].body->IgnoreCollision(*_parts[j].body);
    }
}

void Ragdoll::SetUpPart(Part& part, const Part* parent) {
    SceneObject& object = *part.object.Get();
    const PartPlan& plan = PlanOf(part.name);
    const Transform& t = object.GetTransform();
    part.restPosition = t.LocalPosition();
    part.restRotation = t.LocalRotation();
    const glm::vec3 bone = BoneOf(object, plan);
    switch (plan.shape) {
        case Shape::Box: object.AddComponent<BoxCollider>().SetSize({0.3f, 0.2f, 0.2f}); break;
        case Shape::Ball: {
            auto& ball = object.AddComponent<SphereCollider>();
            ball.SetRadius(plan.radius);
            // Raised by its radius, the ball touches the pivot with its lowest point: at 0.11 it
            // reaches from 0 to 0.22 along y.
            ball.SetCenter({0, plan.radius, 0});
            break;
        }
        case Shape::Capsule: {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            const int axis = LongestAxis(bone);
            capsule.SetDirection(axis);
            capsule.SetRadius(plan.radius);
            // The height does not go below the two round ends. With a radius of 0.045, a bone of
            // 0.06 gives 0.09 and a bone of 0.3 gives 0.3.
            capsule.SetHeight(std::max(glm::length(bone), 2 * plan.radius));
            capsule.SetCenter(bone * 0.5f);
            break;
        }
    }
    auto& body = object.AddComponent<Rigidbody>();
    body.SetMass(_totalMass * plan.massShare);
    body.SetKinematic(true);
    part.body = &body;
    if (parent != nullptr) {
        auto& joint = object.AddComponent<CharacterJoint>();
        // AddJoint normalises the axis, which a zero-length bone would turn into NaN, so that case
        // falls back on y, as does the head.
        joint.SetAxis(glm::length(bone) > 0 && plan.shape == Shape::Capsule ? bone : glm::vec3(0, 1, 0));
        joint.SetLimits(plan.twist, plan.swing1, plan.swing2);
        joint.SetConnectedBody(parent->body);
    }
}

void Ragdoll::SetRagdollActive(bool active) {
    // Runs before _active changes, so a failed build leaves the flag as it was.
    Build();
    _active = active;
    for (Part& part : _parts) {
        // The body pointer is of no use once the part's object is destroyed, so the weak reference
        // is checked first.
        if (part.object.Get() == nullptr) continue;
        part.body->SetKinematic(!active);
        if (active) {
            part.body->WakeUp();
        } else {
            // By now the part is kinematic, so AfterStep will not overwrite the pose. The pose is
            // local, so a figure that has moved since Build is restored relative to where its
            // parent is now.
            Transform& t = part.object->GetTransform();
            t.SetLocalPosition(part.restPosition);
            t.SetLocalRotation(part.restRotation);
        }
    }
}

Rigidbody* Ragdoll::PartBody(std::string_view name) const {
    for (const Part& part : _parts) {
        // A part whose object has been destroyed also gives null, instead of a pointer to a body
        // that is gone.
        if (part.name == name && part.object.Get() != nullptr) return part.body;
    }
    return nullptr;
}

}  // namespace eng::physics
