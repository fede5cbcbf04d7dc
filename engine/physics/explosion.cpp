#include "engine/physics/explosion.h"

#include <glm/geometric.hpp>

namespace eng::physics {
namespace {
// Closer than this counts as the same point: no direction can be read from it.
constexpr float kSamePoint = 1e-6f;
}  // namespace

std::optional<ExplosionPush> ExplosionImpulse(float force, glm::vec3 position, float radius, float upwardsModifier,
                                              glm::vec3 centerOfMass, glm::vec3 closestPoint) {
    const glm::vec3 blast = position - glm::vec3(0, upwardsModifier, 0);
    const float distance = glm::length(centerOfMass - blast);
    if (!(radius > 0) || distance > radius) return std::nullopt;
    glm::vec3 direction = closestPoint - blast;
    if (glm::length(direction) < kSamePoint) direction = centerOfMass - blast;
    if (glm::length(direction) < kSamePoint) direction = {0, 1, 0};
    return ExplosionPush{glm::normalize(direction) * (force * (1 - distance / radius)), closestPoint};
}

}  // namespace eng::physics
