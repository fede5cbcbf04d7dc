#pragma once
// Open TrueType fonts by face and pixel size, for the renderer's text drawing.
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/render/font_face.h"
#include "engine/render/lru_cache.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::render {

// Hash of a (face, size) pair for the open-font cache.
struct FontKeyHash {
    std::size_t operator()(const std::pair<FontFace, int>& key) const noexcept {
        return static_cast<std::size_t>(key.first) * 1000003u ^ static_cast<std::size_t>(key.second);
    }
};

// Fonts opened lazily from one folder, a few sizes kept open at a time. Starts
// and stops SDL_ttf with its own life (SDL_ttf counts nested starts).
class FontLibrary {
public:
    // Throws FontError naming the path and the package when the folder lacks the
    // regular face: text is useless without it, so it fails early.
    explicit FontLibrary(std::filesystem::path fontDir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font of `face` at `pixelSize` (clamped to 1…512). Throws FontError
    // naming the path when that face's file is missing or unreadable.
    TTF_Font* Get(FontFace face, int pixelSize);
    const std::filesystem::path& Folder() const { return _dir; }
    // The full path of `face`'s file.
    std::filesystem::path PathOf(FontFace face) const;

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

    std::filesystem::path _dir;
    bool _ttfStarted = false;
    LruCache<std::pair<FontFace, int>, FontPtr, FontKeyHash> _open{16, static_cast<std::size_t>(-1)};
};

}  // namespace eng::render
