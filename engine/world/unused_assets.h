#pragma once
// Giving back what no scene uses: the textures, models and content resources (animation
// clips, documents) the caches keep after the objects that showed them are gone. Run it
// between levels, where a reload costs nothing the player sees.
#include <string>
#include <unordered_set>

#include "engine/content/release_stats.h"

namespace eng {
class Engine;
}

namespace eng::world {

// What one unload gave back, by cache.
struct UnloadReport {
    ReleaseStats textures;   // every sprite cache alive (the UI's, the world's)
    ReleaseStats models;     // Models: models no renderer shows a mesh of
    ReleaseStats resources;  // Resources: entries nobody else holds
    ReleaseStats Total() const {
        ReleaseStats all = textures;
        all += models;
        all += resources;
        return all;
    }
};

// The sprite names the objects of `engine`'s scenes (the persistent one too) may draw,
// active or not: every Image's sprite and the texture of every material on a mesh
// renderer. An object already destroyed this frame counts no more.
std::unordered_set<std::string> SpritesInUse(const Engine& engine);

// Releases, in this order, the textures no scene object names (SpritesInUse), the models
// no renderer shows, and the content resources only their cache holds. What a scene
// still uses stays loaded; anything released loads again when next asked for.
UnloadReport UnloadUnusedAssets(const Engine& engine);

}  // namespace eng::world
