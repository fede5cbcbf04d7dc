#include "gameplay/animation_events/ragdoll_starter.h"

#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace Nimbrel::HyperCasualTemplate {

void RagdollStarter::Awake() {
    links.Resolve(GameObject(), "RagdollStarter");
    const eng::Transform& t = GameObject().GetTransform();
    basePos = t.LocalPosition();
    baseRot = t.LocalRotation();
    if (characterJoint == nullptr) characterJoint = GetComponent<eng::physics::CharacterJoint>();
}

void RagdollStarter::OnDisable() {
    // A ragdoll set up after this part woke adds the body and joint later.
    if (rb == nullptr) rb = GetComponent<eng::physics::Rigidbody>();
    if (characterJoint == nullptr) characterJoint = GetComponent<eng::physics::CharacterJoint>();
    if (rb != nullptr) {
        rb->SetVelocity(glm::vec3(0));
        rb->SetAngularVelocity(glm::vec3(0));
        rb->Sleep();
        // Through kinematic and back clears what the solver had accumulated for the body.
        const bool kinematic = rb->IsKinematic();
        rb->SetKinematic(!kinematic);
        rb->SetKinematic(kinematic);
    }
    eng::Transform& t = GameObject().GetTransform();
    t.SetLocalPosition(basePos);
    t.SetLocalRotation(baseRot);
}

}  // namespace Nimbrel::HyperCasualTemplate
