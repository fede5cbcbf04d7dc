#pragma once
// Shapes as signed distances (negative inside, in pixels) and the one routine that
// paints any of them with smooth, anti-aliased edges. Coverage comes from the distance
// itself, so edges are clean without supersampling the whole picture.
#include <algorithm>
#include <cmath>

#include "tools/sprite_synth/canvas.h"

namespace sprites {

// A point or offset on the canvas, in pixels.
struct Vec2 {
    float x = 0;
    float y = 0;
};

// An upright rectangle of canvas pixels, left/top edges inclusive, right/bottom exclusive.
struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    // Whether `p` lies within `margin` pixels of the rectangle (or inside it).
    bool Near(Vec2 p, float margin) const {
        return p.x > left - margin && p.x < right + margin && p.y > top - margin && p.y < bottom + margin;
    }
};

// Signed distance from `p` to a circle of `radius` around `centre`.
float CircleDistance(Vec2 p, Vec2 centre, float radius);
// Signed distance from `p` to a rectangle of half-sides `half` around `centre`, turned
// by `angle` radians and with corners rounded by `corner` pixels.
float RoundedBoxDistance(Vec2 p, Vec2 centre, Vec2 half, float angle, float corner);
// Signed distance from `p` to a star of `points` tips reaching `radius` from `centre`,
// turned by `angle`. `sharpness` runs from 2 (a plain polygon) to `points` (thinnest tips).
float StarDistance(Vec2 p, Vec2 centre, float radius, int points, float sharpness, float angle);

// How much of a pixel a shape covers, from its signed distance `d` at the pixel's
// centre. `feather` is the width of the soft edge in pixels; at 1 or less the edge is
// a crisp one-pixel anti-aliased step.
float Coverage(float d, float feather);

// How a shape is laid onto the canvas.
struct Fill {
    Rgb color;
    float alpha = 1;    // opacity where the shape covers a pixel fully
    float feather = 1;  // soft-edge width in pixels (see Coverage)
    Blend blend = Blend::Over;
};

// Paints the shape whose signed distance is `distance(Vec2)` over the pixels within
// `reach` of `centre` (the caller's bound on the shape plus its feather); pixels the
// bound leaves out stay untouched.
template <class Distance>
void PaintShape(Canvas& canvas, Vec2 centre, float reach, const Fill& fill, Distance&& distance) {
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - reach)));
    const int x1 = std::min(canvas.Width() - 1, static_cast<int>(std::ceil(centre.x + reach)));
    const int y1 = std::min(canvas.Height() - 1, static_cast<int>(std::ceil(centre.y + reach)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d = distance(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float cover = Coverage(d, fill.feather);
            if (cover > 0.0f) canvas.Paint(x, y, fill.color, fill.alpha * cover, fill.blend);
        }
    }
}

// 0 at `edge0`, 1 at `edge1`, an S-curve in between (either order of edges works).
float SmoothStep(float edge0, float edge1, float x);

}  // namespace sprites
