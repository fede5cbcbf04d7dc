#pragma once
// A capsule moved by code rather than by forces: a walking figure that stops at walls and
// stands on floors.
#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace eng::physics {

// An upright capsule (the CapsuleCollider's sizes) that is also a static collider, so
// bodies bounce off it. Put it on an object without a Rigidbody: it moves only by Move.
class CharacterController : public CapsuleCollider {
public:
    // The gap Move keeps to what it touches, so the next move does not start inside it;
    // throws std::invalid_argument when below 0.
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width);

    // Moves the object by `motion` (world units) in a straight line, stopping SkinWidth()
    // short of the first solid collider the capsule would meet (triggers are passed
    // through). Returns whether it stopped short.
    bool Move(glm::vec3 motion);
    // Whether the last Move stopped on a surface facing up (steeper than 45° does not count).
    bool IsGrounded() const { return _grounded; }

    void CopyFrom(const CharacterController& other);

private:
    float _skinWidth = 0.01f;
    bool _grounded = false;
};

}  // namespace eng::physics
