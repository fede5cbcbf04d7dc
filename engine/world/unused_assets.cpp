/*
 * Walks every scene's object tree to gather the sprite names still in use, then has the sprite
 * caches, the models and the resources drop what is unused. The names are collected afresh on each
 * call, and being a set they hold a shared sprite once.
 */
#include "engine/world/unused_assets.h"

#include "engine/content/resources.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_cache.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/model_cache.h"

namespace eng::world {
namespace {

void AddMaterials(const MeshRenderer::MaterialList& materials, std::unordered_set<std::string>& names) {
    for (const auto& material : materials) {
        // A material slot may be null, and an untextured material has an empty name; neither adds
        // anything.
        if (material && !material->Texture().empty()) names.insert(material->Texture());
    }
}

void Collect(const SceneObject& object, std::unordered_set<std::string>& names) {
    // Returns before the children, so the whole subtree of a destroyed object stops counting.
    if (object.IsDestroying()) return;
    for (auto* image : object.GetComponents<ui::Image>()) {
        if (!image->Sprite().empty()) names.insert(image->Sprite());
    }
    for (auto* renderer : object.GetComponents<MeshRenderer>()) AddMaterials(renderer->SharedMaterials(), names);
    for (const auto& child : object.Children()) Collect(*child, names);
}

void CollectScene(const Scene& scene, std::unordered_set<std::string>& names) {
    for (const auto& root : scene.Roots()) Collect(*root, names);
}

}  // namespace

std::unordered_set<std::string> SpritesInUse(const Engine& engine) {
    std::unordered_set<std::string> names;
    CollectScene(engine.PersistentScene(), names);
    for (const Scene* scene : engine.Scenes()) CollectScene(*scene, names);
    return names;
}

UnloadReport UnloadUnusedAssets(const Engine& engine) {
    UnloadReport report;
    // The sprite caches are told what to keep; the other two calls take no list.
    report.textures = ui::SpriteCache::ReleaseUnusedEverywhere(SpritesInUse(engine));
    report.models = Models::ReleaseUnused();
    report.resources = Resources::ReleaseUnused();
    return report;
}

}  // namespace eng::world
