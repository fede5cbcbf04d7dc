#pragma once
// A picture living on the render target's device, made by a Renderer.
#include <memory>

struct SDL_Texture;

namespace eng::render {

// A movable handle to one device texture. It may outlive its Renderer: the
// device copy then went with the renderer and the handle becomes invalid.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // False for a default-made handle, a moved-from one, or after its renderer is gone.
    bool Valid() const { return _texture != nullptr && !_rendererLife.expired(); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Every pixel is fully opaque (a picture without an alpha channel): drawn untinted
    // at full alpha it needs no blending, which the software renderer does much faster.
    bool Opaque() const { return _opaque; }
    // The SDL texture, for the engine's renderer only.
    SDL_Texture* Native() const { return Valid() ? _texture : nullptr; }

private:
    friend class Renderer;
    Texture(SDL_Texture* texture, std::weak_ptr<void> rendererLife, int width, int height, bool opaque = false);
    void Release();

    SDL_Texture* _texture = nullptr;
    std::weak_ptr<void> _rendererLife;  // expires when the renderer (and so the texture) is destroyed
    int _width = 0;
    int _height = 0;
    bool _opaque = false;
};

}  // namespace eng::render
