#pragma once
// One model file's contents before it is written: materials, meshes and the node tree.
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "tools/model_synth/geometry.h"

namespace models {

struct Material {
    std::string name;
    glm::vec4 color{1};  // sRGB 0…1 as a painter picks it; alpha below 1 blends
    bool unlit = false;  // shown as it is, never shaded: face features, glints
};

// The triangles of one mesh drawn with one material.
struct Primitive {
    int material = 0;
    Geometry geometry;
};

struct Mesh {
    std::string name;
    std::vector<Primitive> primitives;
};

// How vertex colours are stored: floats, or four bytes (a quarter of the size) where
// 1/255 steps are fine enough.
enum class ColorStorage { Float, Byte };

struct Node {
    std::string name;
    int parent = -1;           // -1: a root of the scene
    glm::vec3 translation{0};  // from the parent's pivot to this one's, parent's axes
    glm::quat rotation{1, 0, 0, 0};
    std::optional<int> mesh;
    std::string extrasJson;  // written as the node's "extras" when not empty
};

struct Model {
    std::string name;
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Node> nodes;
    ColorStorage colorStorage = ColorStorage::Float;

    // Index of the material called `name`, added with `color` if there is none yet.
    int MaterialIndex(const std::string& name, glm::vec4 color, bool unlit = false);
    // Adds a node under `parent` (-1 for a root) and returns its index.
    int AddNode(std::string name, int parent, glm::vec3 translation);
    // The index of the node called `name`; throws std::out_of_range naming it if there is none.
    int NodeIndex(const std::string& name) const;
    // Adds `geometry` in `material` to the node's mesh, made and named after the node on
    // first use; geometry of one material shares one primitive.
    void AddGeometry(int node, int material, const Geometry& geometry);
    std::size_t TriangleCount() const;
};

}  // namespace models
