#pragma once
// What a blast does to one body: the rule Rigidbody::AddExplosionForce applies.
#include <optional>

#include <glm/vec3.hpp>

namespace eng::physics {

struct ExplosionPush {
    glm::vec3 impulse{0};  // newton-seconds
    glm::vec3 point{0};    // where it is applied (world)
};

// A blast of `force` at `position` with `radius` (above 0) on a body whose centre of mass
// is at `centerOfMass` and whose colliders' nearest point to the blast is `closestPoint`:
//   - the blast is taken to be `upwardsModifier` below `position` (along −y), so bodies
//     beside it are thrown upwards as well as away;
//   - d is the distance from that point to the centre of mass; at d > radius nothing
//     happens (nullopt); otherwise the strength is force × (1 − d / radius): full at the
//     centre, half at half the radius, zero at the edge;
//   - the impulse is applied at `closestPoint`, pointing from the blast to it; when the
//     blast is inside the body (the two coincide) it points to the centre of mass, and
//     when that coincides too, straight up.
std::optional<ExplosionPush> ExplosionImpulse(float force, glm::vec3 position, float radius, float upwardsModifier,
                                              glm::vec3 centerOfMass, glm::vec3 closestPoint);

}  // namespace eng::physics
