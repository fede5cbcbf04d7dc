/*
 * Sweeps the capsule along the wanted motion and moves the transform as far as the way is free.
 * Move builds a fresh shape at the current world scale, casts it through the current physics world
 * and notes from the hit whether the figure stands on ground.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "engine/physics/physics_world.h"
#include "engine/transform.h"

namespace eng::physics {

void CharacterController::SetSkinWidth(float width) {
    if (!(width >= 0)) throw std::invalid_argument("skin width " + std::to_string(width) + " must be 0 or more");
    _skinWidth = width;
}

bool CharacterController::Move(glm::vec3 motion) {
    Transform& t = GetTransform();
    const float length = glm::length(motion);
    // Zero or NaN motion ends here, before the division by length; the grounded flag keeps its
    // last value.
    if (!(length > 0)) return false;
    const glm::quat rotation = t.Rotation();
    // MakeShape centres the capsule on the origin, so the cast starts at the collider's centre:
    // scaled, rotated, then moved to the object.
    const glm::vec3 from = t.Position() + rotation * (Center() * t.LossyScale());
    const std::unique_ptr<btCollisionShape> shape = MakeShape(t.LossyScale());
    auto hit = PhysicsWorld::Current().ShapeCast(*static_cast<btConvexShape*>(shape.get()), rotation, from,
                                                 from + motion, this);
    _grounded = hit.has_value() && hit->normal.y > 0.7071f;
    if (!hit) {
        t.SetPosition(t.Position() + motion);
        return false;
    }
    // With a motion of length 5, a hit at 2 and a skin of 0.01, travel is 1.99 and the object
    // moves by 0.398 of the motion. A hit nearer than the skin gives 0, not a step back.
    const float travel = std::max(0.0f, hit->distance - _skinWidth);
    t.SetPosition(t.Position() + motion * (travel / length));
    return true;
}

void CharacterController::CopyFrom(const CharacterController& other) {
    CapsuleCollider::CopyFrom(other);
    _skinWidth = other._skinWidth;
}

}  // namespace eng::physics
