#include "engine/quality/scaled_drawing.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/quality/quality_settings.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng::quality {
namespace {

// The offscreen picture of one scaled pass, kept from frame to frame.
class ScaledPass {
public:
    ScaledPass(DrawFunction draw, const QualitySettings& settings)
        : _draw(std::move(draw)), _settings(settings), _settingsAlive(settings.Lifetime()) {}
    ~ScaledPass() { Release(); }
    ScaledPass(const ScaledPass&) = delete;
    ScaledPass& operator=(const ScaledPass&) = delete;

    void Draw(render::Renderer& renderer) {
        // Settings gone before this hook leave nothing to ask: full size is the safe picture.
        const float scale = _settingsAlive.expired() ? 1.0f : _settings.RenderScale();
        const render::Size output = renderer.OutputSize();
        if (scale >= 1 || output.width <= 0 || output.height <= 0) {
            Release();  // back at full size: the smaller picture is only memory now
            _draw(renderer);
            return;
        }
        const int width = std::max(1, static_cast<int>(std::ceil(static_cast<float>(output.width) * scale)));
        const int height = std::max(1, static_cast<int>(std::ceil(static_cast<float>(output.height) * scale)));
        if (!Prepare(renderer, width, height)) {
            _draw(renderer);
            return;
        }
        SDL_Renderer* native = renderer.Native();
        SDL_SetRenderTarget(native, _target);
        try {
            _draw(renderer);
        } catch (...) {
            Finish(native);
            throw;
        }
        Finish(native);
    }

private:
    // Makes the offscreen picture of `width` × `height` on this renderer; false when the
    // device cannot (the frame is then drawn at full size, and that is said once).
    bool Prepare(render::Renderer& renderer, int width, int height) {
        if (_target != nullptr && _owner == renderer.Native() && _rendererAlive.Valid() && _width == width &&
            _height == height) {
            return true;
        }
        Release();
        _target = SDL_CreateTexture(renderer.Native(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (_target == nullptr) {
            if (!_reportedFailure) {
                _reportedFailure = true;
                Log::Error(std::string("Render scale: the renderer cannot draw offscreen (") + SDL_GetError() +
                           "), so frames are drawn at full size");
            }
            return false;
        }
        SDL_SetTextureScaleMode(_target, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
        _owner = renderer.Native();
        // A renderer's textures die with it, and the handle knows when that happened.
        _rendererAlive = renderer.CreateTexture(render::Image::Filled(1, 1, render::colors::Black));
        _width = width;
        _height = height;
        return true;
    }

    void Finish(SDL_Renderer* native) {
        SDL_SetRenderTarget(native, nullptr);
        SDL_RenderSetClipRect(native, nullptr);  // a clip left by the game is in the small picture's terms
        SDL_RenderCopy(native, _target, nullptr, nullptr);
    }

    void Release() {
        // After its renderer went, the texture went with it: destroying it again would crash.
        if (_target != nullptr && _rendererAlive.Valid()) SDL_DestroyTexture(_target);
        _target = nullptr;
        _owner = nullptr;
        _rendererAlive = render::Texture();
    }

    DrawFunction _draw;
    const QualitySettings& _settings;
    std::weak_ptr<const void> _settingsAlive;
    SDL_Texture* _target = nullptr;
    SDL_Renderer* _owner = nullptr;
    render::Texture _rendererAlive;
    int _width = 0;
    int _height = 0;
    bool _reportedFailure = false;
};

}  // namespace

DrawFunction DrawAtRenderScale(DrawFunction draw, const QualitySettings& settings) {
    if (!draw) throw ArgumentNullException("draw");
    auto pass = std::make_shared<ScaledPass>(std::move(draw), settings);
    return [pass](render::Renderer& renderer) { pass->Draw(renderer); };
}

}  // namespace eng::quality
