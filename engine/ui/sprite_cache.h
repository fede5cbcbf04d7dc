#pragma once
// Pictures of images by sprite name: content/<name>.png (or .jpg), loaded once per renderer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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
// image had no sprite (its plain rectangle).
class SpriteCache {
public:
    // The texture of `name` on `renderer`, or null (see above). A call with another
    // renderer than before, or after the content root changed, starts afresh.
    const render::Texture* Get(render::Renderer& renderer, const std::string& name);
    // Forgets every texture and every failure (after pictures changed on disk).
    void Clear();
    std::size_t Size() const { return _textures.size(); }

private:
    render::Renderer* _renderer = nullptr;
    std::uint64_t _contentGeneration = 0;  // names belong to one content root
    std::unordered_map<std::string, std::optional<render::Texture>> _textures;  // nullopt: failed
};

}  // namespace eng::ui
