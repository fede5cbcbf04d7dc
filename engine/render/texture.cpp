/*
 * Owns one SDL texture as a raw pointer paired with a weak reference to its renderer's lifetime;
 * destruction and move assignment both free through Release, which checks that reference first.
 */
#include "engine/render/texture.h"

#include <SDL2/SDL.h>

#include <utility>

namespace eng::render {

Texture::Texture(SDL_Texture* texture, std::weak_ptr<void> rendererLife, int width, int height, bool opaque)
    : _texture(texture), _rendererLife(std::move(rendererLife)), _width(width), _height(height), _opaque(opaque) {}

Texture::~Texture() { Release(); }

// Nulling the source's pointer leaves its destructor nothing to free, so one handle owns the
// texture.
Texture::Texture(Texture&& other) noexcept
    : _texture(std::exchange(other._texture, nullptr)),
      _rendererLife(std::move(other._rendererLife)),
      _width(std::exchange(other._width, 0)),
      _height(std::exchange(other._height, 0)),
      _opaque(std::exchange(other._opaque, false)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // Must run before the members are overwritten: it needs the old pointer together with the
        // old renderer's lifetime.
        Release();
        _texture = std::exchange(other._texture, nullptr);
        _rendererLife = std::move(other._rendererLife);
        _width = std::exchange(other._width, 0);
        _height = std::exchange(other._height, 0);
        _opaque = std::exchange(other._opaque, false);
    }
    return *this;
}

void Texture::Release() {
    // SDL frees every texture with its renderer; freeing one again would be a double free.
    if (_texture != nullptr && !_rendererLife.expired()) SDL_DestroyTexture(_texture);
    _texture = nullptr;
}

}  // namespace eng::render
