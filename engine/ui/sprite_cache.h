#pragma once
// Pictures of images by sprite name: content/<name>.png (or .jpg), loaded once per renderer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/content/release_stats.h"
#include "engine/render/texture.h"

namespace eng::render {
class Renderer;
}

namespace eng::ui {

// The picture file of sprite `name` ("sprites/block_win": content/sprites/block_win.png,
// else .jpg), or nullopt when there is none, the name leaves the content root, or no
// content root is set.
std::optional<std::filesystem::path> FindSpriteFile(std::string_view name);

// Textures live on one renderer, so the cache belongs to the UI pass drawing with it.
// A sprite that cannot be loaded is reported to the log once and then drawn as if the
// image had no sprite (its plain rectangle). Every cache alive is listed, so that
// ReleaseUnusedEverywhere reaches the UI's and the world's alike; hence neither copyable
// nor movable.
class SpriteCache {
public:
    using NameSet = std::unordered_set<std::string>;

    SpriteCache();
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture of `name` on `renderer`, or null (see above). A call with another
    // renderer than before, or after the content root changed, starts afresh.
    const render::Texture* Get(render::Renderer& renderer, const std::string& name);
    // Forgets every texture and every failure (after pictures changed on disk).
    void Clear();
    std::size_t Size() const { return _textures.size(); }
    // Forgets the loaded textures whose names are not in `inUse` (a later Get loads them
    // again); remembered failures stay, so a missing picture is not reported twice. Bytes
    // are the textures' pixels at four bytes each.
    ReleaseStats ReleaseUnused(const NameSet& inUse);
    // ReleaseUnused on every cache alive.
    static ReleaseStats ReleaseUnusedEverywhere(const NameSet& inUse);

private:
    render::Renderer* _renderer = nullptr;
    std::uint64_t _contentGeneration = 0;  // names belong to one content root
    std::unordered_map<std::string, std::optional<render::Texture>> _textures;  // nullopt: failed
};

}  // namespace eng::ui
