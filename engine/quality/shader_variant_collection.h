#pragma once
// What the renderer should prepare before the first frames, so none of them stalls.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/font_face.h"
#include "engine/render/texture.h"

namespace eng::render {
class Renderer;
}

namespace eng::quality {

// The renderer has no programmable shaders; what stalls a first frame here is opening a
// font at a new size, rasterising its glyphs, and decoding and uploading a picture. So a
// "shader" is one drawing program of the renderer — a typeface's text drawing, or the
// textured-picture drawing — and a "variant" one typeface at one pixel size, or one
// picture file. Warming a text variant opens the font at that size and renders the
// characters once, which fills the font's glyph cache and the renderer's text cache;
// warming a picture loads it onto the device and keeps it here. Main thread only.
class ShaderVariantCollection {
public:
    // Digits, Latin letters and the punctuation of the game's texts.
    static constexpr const char* kCommonCharacters =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz .,:;!?%+-/()'";

    // Adds `face` at `pixelSize` (as TextStyle::size) with the characters to render.
    // Throws std::invalid_argument for a size outside 1…512 or no characters.
    void AddText(render::FontFace face, float pixelSize, std::string characters = kCommonCharacters);
    // Adds a picture file. Throws std::invalid_argument for an empty path.
    void AddTexture(std::filesystem::path file);

    // Distinct typefaces among the text variants, plus one when there is any picture.
    int ShaderCount() const;
    // Text variants plus pictures.
    int VariantCount() const;
    // True once WarmUp has run.
    bool IsWarmedUp() const { return _warmedUp; }

    // Prepares every variant on `renderer`. A variant that fails (a missing font or picture
    // file) is logged as an error naming it and the others are still prepared; the
    // collection counts as warmed either way, since a retry would fail the same way.
    void WarmUp(render::Renderer& renderer);
    // The picture WarmUp loaded from `file`, or null (not listed, not warmed, or it failed).
    const render::Texture* FindTexture(const std::filesystem::path& file) const;

private:
    struct TextVariant {
        render::FontFace face;
        float pixelSize;
        std::string characters;
    };
    struct Picture {
        std::filesystem::path file;
        render::Texture texture;
    };

    std::vector<TextVariant> _texts;
    std::vector<Picture> _pictures;
    bool _warmedUp = false;
};

}  // namespace eng::quality
