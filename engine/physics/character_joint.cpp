/*
 * Keeps the settings of a limb joint and takes the joint out of its physics world when it is
 * disabled or given another body. The setters for axis and limits only store checked values, while
 * a change of body drops the existing constraint.
 */
#include "engine/physics/character_joint.h"

#include <stdexcept>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace eng::physics {

// Defined here, where btConeTwistConstraint is a complete type; the header only declares it, and
// unique_ptr needs the whole type to delete it.
CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    _connected = body;
    PhysicsWorld::NoteChange();
    if (_world != nullptr) _world->Remove(*this);  // made again with the new body before the next step
    if (body != nullptr) PhysicsWorld::For(Engine::Current());
}

void CharacterJoint::SetAxis(glm::vec3 axis) {
    if (glm::length(axis) == 0) throw std::invalid_argument("a character joint's twist axis must not be zero");
    // Stored at unit length: (0, 0, 2) becomes (0, 0, 1).
    _axis = glm::normalize(axis);
}

void CharacterJoint::SetLimits(float twist, float swing1, float swing2) {
    // All three are checked before one is stored, so a throw leaves the old limits whole. NaN
    // fails the test too.
    for (float limit : {twist, swing1, swing2}) {
        if (!(limit >= 0 && limit <= 180)) {
            throw std::invalid_argument("joint limit " + std::to_string(limit) + " must lie between 0 and 180 degrees");
        }
    }
    _twist = twist;
    _swing1 = swing1;
    _swing2 = swing2;
}

void CharacterJoint::OnEnable() {
    EnabledList::OnEnable();
    PhysicsWorld::NoteChange();
}

void CharacterJoint::OnDisable() {
    if (_world != nullptr) _world->Remove(*this);
    EnabledList::OnDisable();
}

}  // namespace eng::physics
