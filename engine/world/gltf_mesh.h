#pragma once
// A glTF mesh as the world draws it: one Mesh, one sub-mesh per primitive.
#include <functional>
#include <memory>

#include "engine/world/model.h"

namespace tinygltf {
class Model;
}

namespace eng::world::gltf {

// The material of a primitive's "material" index (-1: none written); throws GltfError
// for one that does not exist.
using MaterialSource = std::function<std::shared_ptr<Material>(int index)>;

// Mesh `index` of `model` (which must exist), named after it ("Mesh <index>" when it has
// none). Positions, normals and winding are turned from glTF's right-handed axes into the
// engine's left-handed ones by mirroring x (glTF's -x, the model's right, becomes +x).
// Normals the file leaves out are made flat, one per triangle, as glTF asks; a
// primitive without UVs or colours among primitives with them gets (0, 0) and white.
// Vertex colours are turned from linear to sRGB. Throws GltfError naming "mesh <index>
// primitive <p>" and the accessor for a primitive that is not triangles, lacks
// POSITION, has an attribute or index list that cannot be read (gltf_accessors.h), an
// attribute with another count than POSITION, an index past its vertices, or indices
// that are not whole triangles.
ModelMesh ReadMesh(const tinygltf::Model& model, int index, const MaterialSource& materials);

}  // namespace eng::world::gltf
