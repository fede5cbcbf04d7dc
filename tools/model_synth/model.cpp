/*
 * Builds up a model by appending to its lists and handing out indices, which stay good while the
 * vectors grow, as pointers would not. Materials are found by name or added, nodes are added under
 * a parent, and geometry reaches a mesh through the node that owns it.
 */
#include "tools/model_synth/model.h"

#include <stdexcept>
#include <utility>

namespace models {

// A name already present wins: its stored colour and unlit flag stay, and the arguments are
// ignored.
int Model::MaterialIndex(const std::string& materialName, glm::vec4 color, bool unlit) {
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (materials[i].name == materialName) return static_cast<int>(i);
    }
    materials.push_back({materialName, color, unlit});
    return static_cast<int>(materials.size() - 1);
}

int Model::AddNode(std::string nodeName, int parent, glm::vec3 translation) {
    Node node;
    node.name = std::move(nodeName);
    node.parent = parent;
    node.translation = translation;
    nodes.push_back(std::move(node));
    return static_cast<int>(nodes.size() - 1);
}

int Model::NodeIndex(const std::string& nodeName) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == nodeName) return static_cast<int>(i);
    }
    throw std::out_of_range(name + ": no node named '" + nodeName + "'");
}

void Model::AddGeometry(int node, int material, const Geometry& geometry) {
    Node& n = nodes.at(static_cast<std::size_t>(node));
    if (!n.mesh) {
        meshes.push_back({n.name, {}});
        n.mesh = static_cast<int>(meshes.size() - 1);
    }
    auto& primitives = meshes[static_cast<std::size_t>(*n.mesh)].primitives;
    for (auto& p : primitives) {
        if (p.material == material) {
            Append(p.geometry, geometry);
            return;
        }
    }
    primitives.push_back({material, geometry});
}

// Counts what the nodes show: a mesh used by two nodes counts twice, one used by none not at all.
std::size_t Model::TriangleCount() const {
    std::size_t count = 0;
    for (const auto& node : nodes) {
        if (!node.mesh) continue;
        for (const auto& p : meshes[static_cast<std::size_t>(*node.mesh)].primitives)
            count += p.geometry.TriangleCount();
    }
    return count;
}

}  // namespace models
