#pragma once
// A triangle list in a part's own space, and the few ways the tool reshapes one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace models {

// Metres, y up, +z forward. Triangles wind counter-clockwise seen from outside
// (cross(b - a, c - a) points out), which is how glTF reads them.
struct Geometry {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;      // one per position, unit length
    std::vector<glm::vec4> colors;       // empty, or one per position (sRGB 0…1, alpha)
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

// Adds `more` after what `into` holds. If only one side has colours, the other's
// vertices are white, so painting one piece never discolours another.
void Append(Geometry& into, const Geometry& more);
// `g` with its points moved by `m` and its normals by m's inverse transpose; a mirroring
// `m` also reverses every triangle, so the faces keep pointing out.
Geometry Transformed(Geometry g, const glm::mat4& m);
// Every triangle with vertices of its own and its face normal: the faceted low-poly look
// for props, where smooth shading would make rocks look like blobs.
Geometry Faceted(const Geometry& g);
// Every vertex coloured `color`.
void Paint(Geometry& g, glm::vec4 color);

}  // namespace models
