#pragma once
// Models by file, read once: every object tree made from a file shares its meshes and
// materials (renderers copy a material only when one asks for its own).
#include <memory>
#include <string>

#include "engine/content/release_stats.h"
#include "engine/world/model.h"

namespace eng::world {

class Models {
public:
    // The model at `name` under the content root ("models/fighter.glb"), read on first
    // use (gltf_reader.h) and shared afterwards. Throws ContentError naming the file when
    // `name` is not a plain name under the root ending in .gltf or .glb, or when the
    // file cannot be read as a model; a failure is not kept, so a fixed file reads next time.
    static std::shared_ptr<const Model> Load(const std::string& name);
    static bool IsCached(const std::string& name);
    // Forgets every model (after files changed on disk); holders keep theirs. Setting
    // another content root does this too.
    static void ClearCache();
    // Forgets the models nothing else holds, neither the model nor one of its meshes (a
    // renderer made from it keeps the mesh, not the model); bytes are those of their
    // meshes' vertex and index data.
    static ReleaseStats ReleaseUnused();
};

}  // namespace eng::world
