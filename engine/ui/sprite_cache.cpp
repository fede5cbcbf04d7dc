#include "engine/ui/sprite_cache.h"

#include <exception>

#include "engine/content/content.h"
#include "engine/log.h"
#include "engine/render/renderer.h"

namespace eng::ui {

std::optional<std::filesystem::path> FindSpriteFile(std::string_view name) {
    if (!Content::HasRoot() || !Content::IsPlainName(name)) return std::nullopt;
    for (const char* extension : {".png", ".jpg"}) {
        std::filesystem::path file = Content::Path(std::string(name) + extension);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

const render::Texture* SpriteCache::Get(render::Renderer& renderer, const std::string& name) {
    if (_renderer != &renderer || _contentGeneration != Content::Generation()) {
        Clear();
        _renderer = &renderer;
        _contentGeneration = Content::Generation();
    }
    if (auto it = _textures.find(name); it != _textures.end()) return it->second ? &*it->second : nullptr;

    std::optional<render::Texture> texture;
    if (auto file = FindSpriteFile(name)) {
        try {
            texture = renderer.LoadTexture(*file);
        } catch (const std::exception& e) {
            Log::Error(std::string("Sprite '") + name + "' cannot be drawn: " + e.what());
        }
    } else {
        Log::Error("Sprite '" + name + "' cannot be drawn: no picture " + name +
                   ".png or .jpg under the content root; the image shows its plain colour");
    }
    auto it = _textures.emplace(name, std::move(texture)).first;
    return it->second ? &*it->second : nullptr;
}

void SpriteCache::Clear() {
    _textures.clear();
    _renderer = nullptr;
}

}  // namespace eng::ui
