#pragma once
// Queries of the current engine's physics world, for gameplay code that holds no world.
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/physics/physics_world.h"
#include "engine/world/ray.h"

namespace eng::physics {

class Physics {
public:
    // PhysicsWorld::Raycast on the current engine's world.
    static std::optional<RaycastHit> Raycast(const world::Ray& ray,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             std::uint32_t layerMask = kAllLayers) {
        return PhysicsWorld::Current().Raycast(ray, maxDistance, layerMask);
    }
};

}  // namespace eng::physics
