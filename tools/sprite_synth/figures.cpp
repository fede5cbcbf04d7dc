/*
 * Computes signed distances, negative inside, for strokes, regular polygons and ellipses, and
 * fills plain rectangles. The functions are independent and keep no state.
 */
#include "tools/sprite_synth/figures.h"

#include <algorithm>
#include <cmath>

namespace sprites {
namespace {
constexpr float kPi = 3.14159265358979f;
}

float StrokeDistance(Vec2 p, Vec2 a, Vec2 b, float width) {
    const Vec2 ab{b.x - a.x, b.y - a.y};
    const Vec2 ap{p.x - a.x, p.y - a.y};
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    // Clamping to 0..1 stops the nearest point at the ends, which makes them round. A stroke of no
    // length takes 0 and becomes a dot.
    const float t = length2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
    const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
    return std::sqrt(dx * dx + dy * dy) - width / 2;
}

float PolygonDistance(Vec2 p, Vec2 centre, float radius, int sides) {
    // The largest distance past any edge's line: exact inside, a little short beyond corners.
    const float apothem = radius * std::cos(kPi / static_cast<float>(sides));
    float d = -radius;
    for (int i = 0; i < sides; ++i) {
        // These are the directions of the edges' middles. Four sides give -45, 45, 135 and 225
        // degrees, so a corner points to -90, which is up.
        const float angle = -kPi / 2 + kPi / static_cast<float>(sides) * static_cast<float>(2 * i + 1);
        const float along = (p.x - centre.x) * std::cos(angle) + (p.y - centre.y) * std::sin(angle);
        d = std::max(d, along - apothem);
    }
    return d;
}

float EllipseDistance(Vec2 p, Vec2 centre, Vec2 half) {
    const float x = (p.x - centre.x) / half.x, y = (p.y - centre.y) / half.y;
    // The smaller half-axis as scale keeps the result from overstating the distance. Both
    // half-axes must be non-zero.
    return (std::sqrt(x * x + y * y) - 1.0f) * std::min(half.x, half.y);
}

void FillRect(Canvas& canvas, Rect rect, Rgb color) {
    // Fractions are cut off and the far edges are excluded: a right edge of 10.7 ends at column 9.
    const int x0 = std::max(0, static_cast<int>(rect.left)), y0 = std::max(0, static_cast<int>(rect.top));
    const int x1 = std::min(canvas.Width(), static_cast<int>(rect.right));
    const int y1 = std::min(canvas.Height(), static_cast<int>(rect.bottom));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) canvas.At(x, y) = color;
    }
}

}  // namespace sprites
