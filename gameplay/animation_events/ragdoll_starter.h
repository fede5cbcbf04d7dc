#pragma once
// RagdollStarter: on a ragdoll part. Saves the part's rest pose when created and puts the
// part back into it, motionless, when disabled, so a pooled fighter spawned again starts
// with its limbs at rest.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "gameplay/part_links.h"

namespace eng::physics {
class CharacterJoint;
class Rigidbody;
}  // namespace eng::physics

namespace Nimbrel::HyperCasualTemplate {

class RagdollStarter : public eng::Behaviour {
public:
    glm::vec3 basePos{0};
    glm::quat baseRot{1, 0, 0, 0};
    eng::physics::Rigidbody* rb = nullptr;                   // authored; the part's own body when unset
    eng::physics::CharacterJoint* characterJoint = nullptr;  // the part's joint, if it has one

    // The template's parts named by the content file, filled in when the object is created.
    PartLinks links;

protected:
    void Awake() override;
    void OnDisable() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
