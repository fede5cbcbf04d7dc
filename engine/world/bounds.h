#pragma once
// An axis-aligned box: what culling and sorting know of an object's shape.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eng::world {

// A box by its centre and half-sizes (extents >= 0 on every axis).
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    // The smallest axis-aligned box holding this box moved by `m` (rotation, scale and
    // translation; no projection): a rotated box grows, it never shrinks.
    Bounds Transformed(const glm::mat4& m) const;
};

}  // namespace eng::world
