#pragma once
// Reads a glTF 2.0 text file back, as strictly as the game needs: every slice of the
// buffer inside its bounds, every index below its vertex count, every node reached once.
// This is the tool's own reading, written apart from the writer, so the checks it feeds
// hold for a replacement file from an artist just as for the generated ones.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace models {

struct ReadPrimitive {
    std::string where;  // "meshes[i].primitives[j]", for messages
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;
};

struct ReadNode {
    std::string name;
    int parent = -1;
    glm::mat4 local{1};
    int mesh = -1;
};

struct ReadModel {
    std::vector<ReadNode> nodes;
    std::vector<std::vector<ReadPrimitive>> meshes;
    std::vector<int> roots;  // the default scene's nodes

    // The node's pivot-to-model transform: its parents' locals and its own, in order.
    glm::mat4 World(int node) const;
    int Find(const std::string& name) const;  // -1 if no node has the name
};

// Reads `text`, the contents of `file` (used only in messages). Each problem found is
// added as "<file>: <field path>: <what is wrong>"; the model is returned only when
// none was found, so later checks can trust its sizes.
std::optional<ReadModel> ReadGltf(std::string_view file, std::string_view text, std::vector<std::string>& problems);

}  // namespace models
