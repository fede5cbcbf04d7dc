/*
 * Turns a model's node tree into scene objects by walking it from the roots, parent before
 * children. Geometry and materials are passed on as shared pointers, so no vertex data is copied.
 */
#include "engine/world/model.h"

#include "engine/scene_object.h"

namespace eng::world {
namespace {

void AddNode(const Model& model, std::size_t index, SceneObject& parent) {
    const ModelNode& node = model.nodes[index];
    SceneObject& object = SceneObject::Create(node.name, &parent);
    auto& t = object.GetTransform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    if (node.mesh >= 0) {
        const ModelMesh& mesh = model.meshes[static_cast<std::size_t>(node.mesh)];
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMesh(mesh.mesh);
        renderer.SetSharedMaterials(mesh.materials);
    }
    // Recursion ends at nodes without children, so the node list must hold no cycle; ReadGltfModel
    // refuses files with one.
    for (std::size_t child : node.children) AddNode(model, child, object);
}

}  // namespace

void AddModelNodes(const Model& model, SceneObject& parent) {
    for (std::size_t root : model.roots) AddNode(model, root, parent);
}

}  // namespace eng::world
