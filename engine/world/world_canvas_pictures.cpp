/*
 * Keeps one texture per world canvas and repaints it only when its contents differ from what was
 * last painted. Each Redraw lays every eligible canvas out, records what the layout would paint,
 * and compares that record with the one stored beside the texture. Position and bounds are worked
 * out every time, so a canvas that only moves keeps its pixels. The layout list, the look record
 * and the pixel buffer are shared by all canvases, so they are handled strictly one after another.
 */
#include "engine/world/world_canvas_pictures.h"

#include <SDL_render.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

#include <glm/ext/matrix_transform.hpp>

#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/object_path.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/mesh.h"

namespace eng::world {
namespace {
// Pixel limit for either side of a picture; the message in Redraw spells out the same number and
// has to change with it.
constexpr int kLargestSide = 4096;

float PixelsPerUnit(const ui::Canvas& canvas) {
    const auto* scaler = canvas.GetComponent<ui::CanvasScaler>();
    // A world canvas has no screen to scale to: only a constant factor means something.
    return scaler != nullptr && scaler->UiScaleMode() == ui::ScaleMode::ConstantPixelSize ? scaler->ScaleFactor()
                                                                                          : 1.0f;
}

// Sends drawing into `picture` and back to the target before it when it goes.
class DrawingInto {
public:
    // The old target is read in the initializer list, before the body replaces it; afterwards it
    // could no longer be asked for.
    DrawingInto(render::Renderer& renderer, const render::Texture& picture)
        : _renderer(renderer), _previous(SDL_GetRenderTarget(renderer.Native())) {
        SDL_SetRenderTarget(renderer.Native(), picture.Native());
        _renderer.SetClip(std::nullopt);
    }
    ~DrawingInto() {
        SDL_SetRenderTarget(_renderer.Native(), _previous);
        _renderer.SetClip(std::nullopt);
    }
    // A copy would restore the target a second time, possibly in the middle of other drawing.
    DrawingInto(const DrawingInto&) = delete;
    DrawingInto& operator=(const DrawingInto&) = delete;

private:
    render::Renderer& _renderer;
    SDL_Texture* _previous;
};

// Straight colours from premultiplied ones, in place: c = c·a / a, rounded.
void Unpremultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // Zero alpha has no colour to recover and would divide by zero; full alpha would come out
        // unchanged.
        if (a == 0 || a == 255) continue;
        // A channel of 64 at alpha 128 gives (16320 + 64) / 128 = 128. The limit of 255 catches a
        // channel larger than its alpha, which would overflow the byte.
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
    }
}

// Reads the picture being drawn into back, straightens its colours and writes them back.
void StraightenPicture(render::Renderer& renderer, const render::Texture& picture, std::vector<std::uint8_t>& scratch) {
    const int pitch = picture.Width() * 4;
    scratch.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(picture.Height()));
    // Reads whatever target is current, so this has to run while DrawingInto still points at
    // `picture`.
    if (SDL_RenderReadPixels(renderer.Native(), nullptr, SDL_PIXELFORMAT_RGBA32, scratch.data(), pitch) != 0) return;
    Unpremultiply(scratch);
    SDL_UpdateTexture(picture.Native(), nullptr, scratch.data(), pitch);
}
}  // namespace

SDL_BlendMode WorldCanvasPictures::PremultipliedBlend() {
    // The source colour already carries its alpha, so it enters at factor one.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

const std::shared_ptr<const Mesh>& WorldCanvasPictures::Quad() {
    // Built on the first call and shared by every canvas from then on.
    static const std::shared_ptr<const Mesh> quad = [] {
        MeshData data;
        data.name = "CanvasQuad";
        data.positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
        data.normals.assign(4, {0, 0, -1});
        data.uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        data.indices = {0, 1, 2, 0, 2, 3};  // clockwise seen from -z
        return std::make_shared<const Mesh>(std::move(data));
    }();
    return quad;
}

void WorldCanvasPictures::Redraw(render::Renderer& renderer) {
    // Last frame's pictures are set aside and claimed back one by one; those left in `kept` are
    // freed on return, which is how vanished canvases lose their textures.
    std::vector<CanvasPicture> kept = std::move(_pictures);
    _pictures.clear();
    for (const ui::Canvas* canvas : ui::Canvas::EnabledCanvases()) {
        // Destroyed objects go at the end of the frame; from the Destroy call on they are gone for the player.
        if (!canvas->IsRootCanvas() || !canvas->InWorld() || canvas->IsDestroying()) continue;
        const auto* rect = canvas->GetComponent<RectTransform>();
        if (rect == nullptr) {
            ReportOnce(*canvas, "has no RectTransform to give its size in canvas units");
            continue;
        }
        const glm::vec2 units = rect->SizeDelta();
        const float ppu = PixelsPerUnit(*canvas);
        // Rounded up so a fraction of a pixel is not cut off: 100.5 units at 1 pixel per unit need
        // 101 pixels.
        const render::Size size{static_cast<int>(std::ceil(units.x * ppu)), static_cast<int>(std::ceil(units.y * ppu))};
        if (size.width < 1 || size.height < 1 || size.width > kLargestSide || size.height > kLargestSide) {
            ReportOnce(*canvas, "would be a picture of " + std::to_string(size.width) + " x " +
                                    std::to_string(size.height) +
                                    " pixels: give its RectTransform a sizeDelta of 1…4096 pixels a side");
            continue;
        }
        // Its picture of the last frame, if any, is reused.
        auto old = std::find_if(kept.begin(), kept.end(), [&](const CanvasPicture& p) { return p.canvas == canvas; });
        CanvasPicture picture = old != kept.end() ? std::move(*old) : CanvasPicture{};
        picture.canvas = canvas;
        // Only a missing, invalid or wrongly sized texture is remade; otherwise the old pixels may
        // still be good.
        if (!picture.texture || !picture.texture->Valid() || picture.texture->Width() != size.width ||
            picture.texture->Height() != size.height) {
            picture.lookKnown = false;  // a new texture holds nothing yet
            try {
                picture.texture = std::make_unique<render::Texture>(renderer.CreateTargetTexture(size));
                // Seen larger or smaller than its pixels in the world: smooth rather than blocky.
                SDL_SetTextureScaleMode(picture.texture->Native(), SDL_ScaleModeLinear);
                // A nonzero result means the renderer refused the blend mode, and the pixels are
                // then straightened after drawing.
                picture.premultiplied = SDL_SetTextureBlendMode(picture.texture->Native(), PremultipliedBlend()) == 0;
            } catch (const std::exception& e) {
                ReportOnce(*canvas, std::string("cannot be drawn: ") + e.what());
                // The half-made picture is dropped here, so the next Redraw starts afresh with
                // this canvas.
                continue;
            }
        }
        if (!picture.material) {
            picture.material = std::make_unique<Material>("WorldCanvas");
            picture.material->SetLit(false);
        }
        // Set every time because the texture may just have been remade, and the material holds
        // only a plain pointer to it.
        picture.material->SetRenderTexture(picture.texture.get(), picture.premultiplied);
        // Layout runs even for a picture that will be kept, as the comparison below needs its
        // result.
        _list.BuildWorldCanvas(*canvas, size, ppu);
        const bool known = RecordLook(size, ppu);
        if (!known || !picture.lookKnown || !(_look == picture.look)) {
            // Lives to the end of this block, so clearing, painting and straightening all happen
            // on the picture before the target goes back.
            const DrawingInto into(renderer, *picture.texture);
            renderer.Clear(render::colors::Transparent);
            _painter.Draw(_list.Elements(), renderer, _sprites);
            if (!picture.premultiplied) StraightenPicture(renderer, *picture.texture, _scratch);
            // The picture takes the new record and `_look` gets the old one, which RecordLook
            // clears before filling.
            std::swap(picture.look, _look);
            picture.lookKnown = known;
            ++_redraws;
        }
        // The unit square onto the rectangle around the pivot, in world units.
        const glm::vec2 world = units * canvas->WorldUnitsPerCanvasUnit();
        const glm::vec2 pivot = rect->Pivot();
        // Applied right to left: scale, shift by the pivot, then the canvas's own transform. For a
        // 2 × 1 rectangle with pivot (0.5, 0.5), corner (0, 0) lands at (-1, -0.5) and (1, 1) at
        // (1, 0.5) in local space.
        picture.quadToWorld = glm::scale(
            glm::translate(canvas->GetTransform().LocalToWorld(), glm::vec3(-pivot * world, 0)), glm::vec3(world, 1));
        picture.worldBounds = Quad()->GetBounds().Transformed(picture.quadToWorld);
        _pictures.push_back(std::move(picture));
    }
}

bool WorldCanvasPictures::RecordLook(render::Size size, float pixelsPerUnit) {
    _look.Clear();
    _look.Add(size.width);
    _look.Add(size.height);
    _look.Add(pixelsPerUnit);
    for (const ui::UiElement& element : _list.Elements()) {
        // The graphic by identity: another one in the same place may draw otherwise.
        _look.Add(reinterpret_cast<std::uintptr_t>(element.graphic));
        const ui::Placement& at = element.at;
        for (const float v : {at.rect.x, at.rect.y, at.rect.w, at.rect.h, at.scale.x, at.scale.y, at.alpha}) _look.Add(v);
        // The flag goes in before the values, so gaining or losing a clip changes the record.
        _look.Add(at.clip.has_value());
        if (at.clip) {
            for (const float v : {at.clip->x, at.clip->y, at.clip->w, at.clip->h}) _look.Add(v);
        }
        _look.Add(element.graphic->DrawColor(at.alpha));
        // Stopping early leaves a partial record, which is harmless: Redraw tests the returned
        // false before comparing and stores the look as unknown.
        if (!element.graphic->RecordLook(_look)) return false;
    }
    return true;
}

void WorldCanvasPictures::ReportOnce(const ui::Canvas& canvas, const std::string& problem) {
    const std::string message = "World canvas '" + ui::ObjectPath(canvas.GameObject()) + "' " + problem;
    // The whole message is the key, so the same canvas is reported again if its problem or its
    // size changes.
    if (_reported.insert(message).second) Log::Error(message, &canvas);
}

}  // namespace eng::world
