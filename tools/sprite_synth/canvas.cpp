/*
 * Stores the picture row by row and blends paint into it one pixel at a time. Each blend works per
 * channel, moving the old value towards a target by `alpha`.
 */
#include "tools/sprite_synth/canvas.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace sprites {
namespace {

float Over(float below, float top, float alpha) { return below + (top - below) * alpha; }

// At full alpha, 0.5 over 0.5 gives 0.75; at alpha 0.5 it gives 0.625.
float Screen(float below, float top, float alpha) {
    const float lit = 1.0f - (1.0f - below) * (1.0f - top);
    return below + (lit - below) * alpha;
}

float Multiply(float below, float top, float alpha) { return below + (below * top - below) * alpha; }

}  // namespace

Canvas::Canvas(int width, int height) : _width(width), _height(height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("canvas size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is not a picture; both sides must be at least 1 pixel");
    }
    _pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

void Canvas::Paint(int x, int y, Rgb color, float alpha, Blend blend) {
    // Must come before At, which does no bounds check of its own.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    Rgb& p = At(x, y);
    // Any blend other than Over or Screen falls through to Multiply, so a new mode needs its own
    // case here.
    const auto mix = blend == Blend::Over ? Over : blend == Blend::Screen ? Screen : Multiply;
    p = {mix(p.r, color.r, alpha), mix(p.g, color.g, alpha), mix(p.b, color.b, alpha)};
}

}  // namespace sprites
