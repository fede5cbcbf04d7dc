/*
 * Opens fonts on first request and keeps them in a cache keyed by face and pixel size. The
 * constructor checks for the regular face and starts SDL_ttf, Get then finds or opens fonts, and
 * the destructor closes them before it stops SDL_ttf.
 */
#include "engine/render/font_library.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <system_error>

#include "engine/render/render_error.h"

namespace eng::render {
namespace {
std::string MissingFontMessage(const std::filesystem::path& path) {
    return "Font file '" + path.string() +
           "' is missing: install the package fonts-dejavu-core (apt-get install fonts-dejavu-core)";
}
}  // namespace

const char* FontFileName(FontFace face) {
    switch (face) {
        case FontFace::Sans: return "DejaVuSans.ttf";
        case FontFace::SansBold: return "DejaVuSans-Bold.ttf";
        case FontFace::Mono: return "DejaVuSansMono.ttf";
    }
    // Reached only by a value outside the enumerators, which falls back to the regular face.
    return "DejaVuSans.ttf";
}

void FontLibrary::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

FontLibrary::FontLibrary(std::filesystem::path fontDir) : _dir(std::move(fontDir)) {
    std::error_code ec;
    const auto regular = PathOf(FontFace::Sans);
    // Checked before TTF_Init because the destructor does not run after a throwing constructor: at
    // this point there is no start to undo.
    if (!std::filesystem::is_regular_file(regular, ec)) throw FontError(MissingFontMessage(regular));
    if (TTF_Init() != 0) throw FontError(std::string("Cannot start the font renderer (SDL_ttf): ") + TTF_GetError());
    _ttfStarted = true;
}

FontLibrary::~FontLibrary() {
    _open.Clear();  // fonts close before SDL_ttf stops
    if (_ttfStarted) TTF_Quit();
}

std::filesystem::path FontLibrary::PathOf(FontFace face) const { return _dir / FontFileName(face); }

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize) {
    // Clamped before the key is made, so requests for 600 and 512 share one open font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(face, pixelSize);
    if (auto* open = _open.Find(key)) return open->get();
    const auto path = PathOf(face);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw FontError(MissingFontMessage(path));
    FontPtr font(TTF_OpenFont(path.string().c_str(), pixelSize));
    if (!font) throw FontError("Cannot open font file '" + path.string() + "': " + TTF_GetError());
    // The cache keeps ownership, so the caller must not close the returned font.
    return _open.Insert(key, std::move(font), 1).get();
}

}  // namespace eng::render
