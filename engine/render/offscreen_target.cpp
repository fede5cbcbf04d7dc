/*
 * Pairs a 32-bit RGBA surface with an SDL software renderer that draws into it, so frames can be
 * made without a window. The constructor checks both sides before any SDL call, then builds
 * surface, SDL renderer and Renderer in that order, each needing the one before.
 */
#include "engine/render/offscreen_target.h"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

#include "engine/render/render_error.h"

namespace eng::render {
namespace {
void CheckSide(const char* name, int value) {
    if (value < 1 || value > 16384) {
        throw std::invalid_argument(std::string("Offscreen target ") + name + " must be 1…16384 pixels, not " +
                                    std::to_string(value));
    }
}
}  // namespace

void OffscreenTarget::SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

OffscreenTarget::OffscreenTarget(int width, int height, RendererOptions options) {
    CheckSide("width", width);
    CheckSide("height", height);
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!_surface) throw RenderError(std::string("Cannot make an offscreen picture: ") + SDL_GetError());
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(_surface.get());
    if (software == nullptr) throw RenderError(std::string("Cannot make the software renderer: ") + SDL_GetError());
    // Renderer owns `software` from here on and destroys it itself if its fonts fail to load.
    _renderer = std::make_unique<Renderer>(software, std::move(options));
}

// The renderer goes first because it still points at the surface's pixels.
OffscreenTarget::~OffscreenTarget() { _renderer.reset(); }

Size OffscreenTarget::GetSize() const { return {_surface->w, _surface->h}; }

}  // namespace eng::render
