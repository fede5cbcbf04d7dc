#pragma once
// A half-line in world space: what a tap on the screen becomes in the world.
#include <glm/vec3.hpp>

namespace eng::world {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng::world
