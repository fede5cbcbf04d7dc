#pragma once
// Reading a glTF file's typed arrays (accessors) with every index and byte range
// checked first, so a damaged file is refused with a reason instead of read out of bounds.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace tinygltf {
class Model;
}

namespace eng::world::gltf {

// A reason a glTF file cannot be used, without the file's name: the reader adds it and
// the node, mesh and primitive it was reading.
class GltfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each reads accessor `index` of `model` and throws GltfError naming it when it does not
// exist, is sparse, has another element type than asked, has elements but no buffer view,
// or reaches past its buffer view (or the view past its buffer).
// Float vectors of three: positions, normals.
std::vector<glm::vec3> ReadVec3(const tinygltf::Model& model, int index);
// Two floats, or two normalized unsigned bytes or shorts: texture coordinates.
std::vector<glm::vec2> ReadVec2(const tinygltf::Model& model, int index);
// Three or four floats, or normalized unsigned bytes or shorts: vertex colours, alpha 1
// when there are three.
std::vector<glm::vec4> ReadColors(const tinygltf::Model& model, int index);
// Unsigned bytes, shorts or ints, one each: triangle indices.
std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, int index);

}  // namespace eng::world::gltf
