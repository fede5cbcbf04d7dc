#pragma once
// A model read from a file: a tree of named nodes, some showing a mesh with its
// materials. Read once per file and shared by every object tree made from it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/world/mesh_renderer.h"

namespace eng {
class SceneObject;
}

namespace eng::world {

// One glTF mesh: the geometry (one sub-mesh per primitive) and the material of each
// sub-mesh, all shared by every node and every copy that shows it.
struct ModelMesh {
    std::shared_ptr<const Mesh> mesh;
    MeshRenderer::MaterialList materials;  // one per sub-mesh
};

// One node, its transform local to its parent and in the engine's axes.
struct ModelNode {
    std::string name;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    int mesh = -1;                      // index into Model::meshes, or -1 for none
    std::vector<std::size_t> children;  // indices into Model::nodes, in the file's order
};

struct Model {
    std::string file;                // as errors name it ("models/fighter.glb")
    std::vector<ModelNode> nodes;
    std::vector<std::size_t> roots;  // the top nodes, in order
    std::vector<ModelMesh> meshes;   // only those some node shows are filled
};

// Makes the model's top nodes, with everything below them, children of `parent` (after
// the children it has): each node an object of its name with its local transform and,
// when it shows a mesh, a MeshRenderer holding the shared mesh and materials. Nothing is
// activated or woken here; under an inactive parent the new objects sleep with it.
void AddModelNodes(const Model& model, SceneObject& parent);

}  // namespace eng::world
