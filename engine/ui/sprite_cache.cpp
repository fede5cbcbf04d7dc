/*
 * Finds sprite pictures under the content root and keeps their textures by name. Get drops
 * everything when the renderer or content generation changes, then answers from the map or loads
 * once, storing failures as empty entries. Constructors and destructors keep a shared list of
 * caches, which ReleaseUnusedEverywhere walks.
 */
#include "engine/ui/sprite_cache.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/content/content.h"
#include "engine/log.h"
#include "engine/render/renderer.h"

namespace eng::ui {
namespace {

std::vector<SpriteCache*>& LiveCaches() {
    // Created on first use, so a cache that is itself a static object can register at any point of
    // start-up.
    static std::vector<SpriteCache*> caches;
    return caches;
}

}  // namespace

SpriteCache::SpriteCache() { LiveCaches().push_back(this); }

SpriteCache::~SpriteCache() { std::erase(LiveCaches(), this); }

std::optional<std::filesystem::path> FindSpriteFile(std::string_view name) {
    if (!Content::HasRoot() || !Content::IsPlainName(name)) return std::nullopt;
    for (const char* extension : {".png", ".jpg"}) {
        std::filesystem::path file = Content::Path(std::string(name) + extension);
        // With an error code, a failing file query counts as not found instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

const render::Texture* SpriteCache::Get(render::Renderer& renderer, const std::string& name) {
    if (_renderer != &renderer || _contentGeneration != Content::Generation()) {
        Clear();
        // Must follow Clear, which nulls _renderer.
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
    // An empty texture is stored too; that entry keeps the next Get from loading and logging
    // again. The returned pointer survives later insertions but not the erasure of its entry.
    auto it = _textures.emplace(name, std::move(texture)).first;
    return it->second ? &*it->second : nullptr;
}

ReleaseStats SpriteCache::ReleaseUnused(const NameSet& inUse) {
    ReleaseStats released;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (!it->second || inUse.count(it->first) > 0) {
            ++it;
            continue;
        }
        ++released.count;
        // Counted before the erase destroys the texture: 256 by 128 pixels add 131072 bytes.
        released.bytes += static_cast<std::size_t>(it->second->Width()) * static_cast<std::size_t>(it->second->Height()) * 4;
        it = _textures.erase(it);
    }
    return released;
}

ReleaseStats SpriteCache::ReleaseUnusedEverywhere(const NameSet& inUse) {
    ReleaseStats released;
    for (SpriteCache* cache : LiveCaches()) released += cache->ReleaseUnused(inUse);
    return released;
}

void SpriteCache::Clear() {
    _textures.clear();
    // A null renderer matches no caller, so the next Get records renderer and generation anew.
    _renderer = nullptr;
}

}  // namespace eng::ui
