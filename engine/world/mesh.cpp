/*
 * Checks mesh data once, at construction, and measures its box. The constructor takes over the
 * data, tests the vertex lists, then the indices, then the sub-meshes, and computes the bounds
 * last. A throw at any step means no Mesh exists, so code that holds one can index its lists
 * without checking again.
 */
#include "engine/world/mesh.h"

#include <stdexcept>

#include <glm/common.hpp>

namespace eng::world {
namespace {
void CheckPerVertex(const MeshData& d, std::size_t count, const char* what) {
    if (count != d.positions.size()) {
        throw std::invalid_argument("mesh '" + d.name + "': " + std::to_string(count) + " " + what + " for " +
                                    std::to_string(d.positions.size()) + " positions (give one each)");
    }
}
}  // namespace

Mesh::Mesh(MeshData data) : _data(std::move(data)) {
    // Refers to the member, not to a copy, so the sub-mesh added below is seen by the loop that
    // checks them.
    const MeshData& d = _data;
    CheckPerVertex(d, d.normals.size(), "normals");
    if (!d.uvs.empty()) CheckPerVertex(d, d.uvs.size(), "UVs");
    if (!d.colors.empty()) CheckPerVertex(d, d.colors.size(), "colours");
    if (d.indices.size() % 3 != 0) {
        throw std::invalid_argument("mesh '" + d.name + "': " + std::to_string(d.indices.size()) +
                                    " indices is not a whole number of triangles");
    }
    for (std::size_t i = 0; i < d.indices.size(); ++i) {
        if (d.indices[i] >= d.positions.size()) {
            throw std::invalid_argument("mesh '" + d.name + "': index " + std::to_string(i) + " is " +
                                        std::to_string(d.indices[i]) + ", past the " +
                                        std::to_string(d.positions.size()) + " positions");
        }
    }
    if (_data.subMeshes.empty()) _data.subMeshes.push_back({0, static_cast<std::uint32_t>(d.indices.size())});
    for (std::size_t i = 0; i < d.subMeshes.size(); ++i) {
        const SubMesh& s = d.subMeshes[i];
        // The sum is made in size_t: with a 64-bit size_t, a first index of 4294967295 plus 3 is
        // refused, where 32 bits would wrap to 2 and pass.
        if (s.indexCount % 3 != 0 || std::size_t{s.firstIndex} + s.indexCount > d.indices.size()) {
            throw std::invalid_argument("mesh '" + d.name + "': sub-mesh " + std::to_string(i) +
                                        " must be whole triangles inside the " + std::to_string(d.indices.size()) +
                                        " indices");
        }
    }
    // Zero positions pass every check above when the other lists are empty too; front() below
    // needs at least one.
    if (d.positions.empty()) return;
    glm::vec3 lo = d.positions.front(), hi = lo;
    for (const glm::vec3& p : d.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Centre and half size: corners at x -1 and 3 give centre 1 and half size 2.
    _bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace eng::world
