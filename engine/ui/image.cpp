/*
 * Draws an image as a tinted texture or a filled, optionally rounded rectangle, cut down to its
 * fill amount. Draw settles the destination, then either draws the whole or asks for the part to
 * show: one rectangle for a straight fill, column strips for a radial one. Pieces of a picture or
 * rounded shape go through the renderer's clip, which Draw sets back to the placement's own at the
 * end. SetFill keeps method and origin a matching pair, because drawing does not check them.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/renderer.h"
#include "engine/ui/look_record.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sprite_cache.h"

namespace eng::ui {
namespace {
const char* OriginsFor(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal: return "Left or Right";
        case FillMethod::Vertical: return "Bottom or Top";
        case FillMethod::Radial360: return "Bottom, Right, Top or Left";
    }
    return "";
}

// Uses the smaller of the two scales so neither side overflows, then centres the result: a 200 x
// 100 picture in a 100 x 100 box gets s = 0.5 and becomes 100 x 50, 25 below the box's top. A size
// of 0 would divide by zero, so the box is returned as it is.
render::Rect Fitted(const render::Rect& box, int width, int height) {
    if (width <= 0 || height <= 0) return box;
    const float s = std::min(box.w / static_cast<float>(width), box.h / static_cast<float>(height));
    const float w = static_cast<float>(width) * s, h = static_cast<float>(height) * s;
    return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}
}  // namespace

void Image::SetFill(FillMethod method, FillOrigin origin) {
    // Checked before either field changes, so a throw leaves the old pair in place.
    if (!OriginFits(method, origin)) {
        throw std::invalid_argument(std::string("Image fill origin does not go with its fill method: use ") +
                                    OriginsFor(method));
    }
    _fillMethod = method;
    _fillOrigin = origin;
}

// The comparison with 0 comes first because it is false for NaN, which std::min would let through.
void Image::SetFillAmount(float amount) { _fillAmount = amount > 0 ? std::min(amount, 1.0f) : 0.0f; }

void Image::Draw(render::Renderer& renderer, SpriteCache& sprites, const Placement& at) const {
    const render::Color color = DrawColor(at.alpha);
    if (color.a == 0 || _fillAmount <= 0) return;
    const render::Texture* texture = _sprite.empty() ? nullptr : sprites.Get(renderer, _sprite);
    const render::Rect dest =
        texture != nullptr && _preserveAspect ? Fitted(at.rect, texture->Width(), texture->Height()) : at.rect;
    // The smaller axis scale turns layout units into pixels, so 20 units at scale (2, 1.5) give
    // 30; abs keeps the radius positive on mirrored images.
    const float radius = texture == nullptr ? _cornerRadius * std::min(std::abs(at.scale.x), std::abs(at.scale.y)) : 0;
    const bool plainRect = texture == nullptr && radius <= 0;

    auto drawWhole = [&] {
        if (texture != nullptr) {
            renderer.DrawTexture(*texture, dest, color);
        } else {
            renderer.FillRoundedRect(dest, radius, color);  // a radius of 0 is a plain rectangle
        }
    };
    // Shows the part `piece` of the whole: plain rectangles are cut directly, anything
    // with a shape or a picture is drawn whole through a clip.
    auto drawPiece = [&](const render::Rect& piece) {
        if (plainRect) return renderer.FillRect(piece, color);
        // Starts from the placement's clip each time, not from the last piece's, so successive
        // strips do not narrow one another.
        renderer.SetClip(ClipTo(at.clip, piece));
        drawWhole();
    };

    // No clip has been set by this point, so returning here can skip the restore at the end.
    if (_fillAmount >= 1) return drawWhole();
    if (_fillMethod != FillMethod::Radial360) {
        drawPiece(LinearFillRect(dest, _fillMethod, _fillOrigin, _fillAmount));
    } else {
        static std::vector<render::Rect> strips;  // reused: the UI is drawn on the main thread only
        RadialFillStrips(dest, _fillOrigin, _fillAmount, _fillClockwise, strips);
        for (const auto& strip : strips) {
            if (texture != nullptr) {
                drawPiece(strip);
            } else {
                renderer.FillRect(strip, color);  // the corner radius does not apply to a sweep
            }
        }
    }
    renderer.SetClip(at.clip);
}

// Settings are listed by hand: a new field left out here would keep the target's old value in a
// copy.
void Image::CopyFrom(const Image& other) {
    CopyGraphicFrom(other);
    _sprite = other._sprite;
    _fillMethod = other._fillMethod;
    _fillOrigin = other._fillOrigin;
    _fillAmount = other._fillAmount;
    _fillClockwise = other._fillClockwise;
    _cornerRadius = other._cornerRadius;
    _preserveAspect = other._preserveAspect;
}

bool Image::RecordLook(LookRecord& out) const {
    out.Add(_sprite);
    out.Add(_fillMethod);
    out.Add(_fillOrigin);
    out.Add(_fillAmount);
    out.Add(_fillClockwise);
    out.Add(_cornerRadius);
    out.Add(_preserveAspect);
    return true;
}

}  // namespace eng::ui
