/*
 * Keeps each model read, by name, in one map that lives as long as the program. The public methods
 * reach the map through State(), which first empties it if the content root has changed, so a
 * model from an earlier root is not handed out. Callers share the cached model, and reference
 * counts later tell which entries can go.
 */
#include "engine/world/model_cache.h"

#include <cstdint>
#include <filesystem>
#include <map>

#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/world/gltf_reader.h"

namespace eng::world {
namespace {

struct CacheState {
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> models;
    std::uint64_t generation = 0;
};

CacheState& State() {
    static CacheState state;
    // Models belong to the content root they were read from.
    if (state.generation != Content::Generation()) {
        state.models.clear();
        state.generation = Content::Generation();
    }
    return state;
}

}  // namespace

// A hit returns before the name is checked, which is enough because a name is stored after passing
// the checks and being read.
std::shared_ptr<const Model> Models::Load(const std::string& name) {
    auto& models = State().models;
    if (auto it = models.find(name); it != models.end()) return it->second;
    if (!Content::IsPlainName(name)) {
        throw ContentError(name, {}, "'" + name + "' is not a file under the content root; write a path like \"models/fighter.glb\"");
    }
    const std::string extension = std::filesystem::path(name).extension().string();
    if (extension != ".gltf" && extension != ".glb") {
        throw ContentError(Content::Path(name).generic_string(), {}, "is not a model: expected a .gltf or .glb file");
    }
    // Reading comes before storing, so a throw leaves the map as it was.
    auto model = std::make_shared<const Model>(ReadGltfModel(name));
    models.emplace(name, model);
    return model;
}

bool Models::IsCached(const std::string& name) { return State().models.count(name) > 0; }

void Models::ClearCache() { State().models.clear(); }

namespace {

std::size_t MeshBytes(const Mesh& mesh) {
    return mesh.Positions().size() * sizeof(glm::vec3) + mesh.Normals().size() * sizeof(glm::vec3) +
           mesh.Uvs().size() * sizeof(glm::vec2) + mesh.Colors().size() * sizeof(render::Color) +
           mesh.Indices().size() * sizeof(std::uint32_t);
}

// Only the cache holds the model, and only the model holds its meshes.
bool Unused(const std::shared_ptr<const Model>& model) {
    // A count of 1 is the map's own pointer; the parameter is a reference and adds none.
    if (model.use_count() != 1) return false;
    for (const auto& entry : model->meshes) {
        // Meshes that no node shows may be null, so they are passed over here and in the byte
        // count.
        if (entry.mesh && entry.mesh.use_count() != 1) return false;
    }
    return true;
}

}  // namespace

ReleaseStats Models::ReleaseUnused() {
    ReleaseStats released;
    auto& models = State().models;
    for (auto it = models.begin(); it != models.end();) {
        if (!Unused(it->second)) {
            ++it;
            continue;
        }
        ++released.count;
        for (const auto& entry : it->second->meshes) {
            if (entry.mesh) released.bytes += MeshBytes(*entry.mesh);
        }
        // The bytes are added up before this, as erasing frees the model; erase returns the next
        // entry, so the loop does not step again.
        it = models.erase(it);
    }
    return released;
}

}  // namespace eng::world
