#pragma once
// Triangle geometry shared by every renderer that shows it.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/world/bounds.h"

namespace eng::world {

// A run of the index list drawn with one material slot.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// The vertices and triangles of a shape, in its own space. Triangles wind clockwise as
// seen from their front (cross(b - a, c - a) points out of the front); back faces are
// not drawn. Immutable once made, so renderers share one through a shared_ptr.
struct MeshData {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;        // one per position, unit length
    std::vector<glm::vec2> uvs;            // empty, or one per position
    std::vector<render::Color> colors;     // empty, or one per position (multiplies the material)
    std::vector<std::uint32_t> indices;    // three per triangle
    std::vector<SubMesh> subMeshes;        // empty: one sub-mesh of every index
};

class Mesh {
public:
    // Throws std::invalid_argument naming the mesh and the first mismatch: normals, UVs
    // or colours not one per position, an index count not a multiple of 3, an index past
    // the positions, a sub-mesh outside the indices or not a whole number of triangles.
    explicit Mesh(MeshData data);

    const std::string& Name() const { return _data.name; }
    const std::vector<glm::vec3>& Positions() const { return _data.positions; }
    const std::vector<glm::vec3>& Normals() const { return _data.normals; }
    const std::vector<glm::vec2>& Uvs() const { return _data.uvs; }
    const std::vector<render::Color>& Colors() const { return _data.colors; }
    const std::vector<std::uint32_t>& Indices() const { return _data.indices; }
    // At least one; sub-mesh i is drawn with material slot i.
    const std::vector<SubMesh>& SubMeshes() const { return _data.subMeshes; }
    std::size_t TriangleCount() const { return _data.indices.size() / 3; }
    // The box around every position (an empty mesh: a point at the origin).
    const Bounds& GetBounds() const { return _bounds; }

private:
    MeshData _data;
    Bounds _bounds;
};

}  // namespace eng::world
