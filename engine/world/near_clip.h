#pragma once
// Cutting a triangle at the camera's near plane, so nothing behind the eye is projected.
#include <array>
#include <cstddef>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng::world {

// A corner as the pass carries it: position in camera space, colour 0…1, UV.
struct ClipVertex {
    glm::vec3 view{0};
    glm::vec4 color{1};
    glm::vec2 uv{0};
};

// At most four corners: a triangle with one corner cut off is a quadrilateral.
struct ClipPolygon {
    std::array<ClipVertex, 4> corners{};
    std::size_t count = 0;
};

// The part of triangle `a`, `b`, `c` (camera space) at z >= `nearPlane`, corners in the
// triangle's own winding; new corners interpolate colour and UV along the cut edges.
// Wholly in front: the triangle itself; wholly behind: no corners.
ClipPolygon ClipToNearPlane(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, float nearPlane);

}  // namespace eng::world
