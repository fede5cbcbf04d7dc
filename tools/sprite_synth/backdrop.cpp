#include "tools/sprite_synth/backdrop.h"

#include <cmath>

namespace sprites {
namespace {

constexpr float kPi = 3.14159265358979f;

Rgb GradientAt(std::span<const GradientStop> stops, float at) {
    if (at <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (at <= stops[i].at) {
            const float t = (at - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
            // Eased rather than straight, so no stop shows as a crease in the sky.
            return Mix(stops[i - 1].color, stops[i].color, SmoothStep(0.0f, 1.0f, t));
        }
    }
    return stops.back().color;
}

// The smallest turn from angle `a` to angle `b`, in radians (0..pi).
float AngleBetween(float a, float b) {
    float d = std::fmod(std::abs(a - b), 2.0f * kPi);
    return d > kPi ? 2.0f * kPi - d : d;
}

}  // namespace

void PaintVerticalGradient(Canvas& canvas, std::span<const GradientStop> stops) {
    for (int y = 0; y < canvas.Height(); ++y) {
        const Rgb row = GradientAt(stops, (static_cast<float>(y) + 0.5f) / static_cast<float>(canvas.Height()));
        for (int x = 0; x < canvas.Width(); ++x) canvas.At(x, y) = row;
    }
}

void PaintGlow(Canvas& canvas, Vec2 centre, float core, float fade, Rgb color, float alpha, Blend blend) {
    // A circle whose soft edge is the whole fade ring: its distance is measured from the
    // ring's middle so Coverage runs from 1 at the core to 0 at its outer end.
    const float middle = core + 0.5f * fade;
    PaintShape(canvas, centre, core + fade, Fill{color, alpha, fade, blend},
               [&](Vec2 p) { return CircleDistance(p, centre, middle); });
}

void PaintRays(Canvas& canvas, Vec2 origin, float length, std::span<const Ray> rays) {
    const Rgb white = Hex(0xFFFFFF);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - origin.x;
            const float dy = static_cast<float>(y) + 0.5f - origin.y;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance >= length) continue;
            const float angle = std::atan2(dy, dx);
            const float along = 1.0f - distance / length;
            float light = 0;
            for (const Ray& ray : rays) {
                const float across = SmoothStep(ray.halfWidth, 0.35f * ray.halfWidth, AngleBetween(angle, ray.angle));
                light += ray.alpha * across * along * along;
            }
            canvas.Paint(x, y, white, light, Blend::Screen);
        }
    }
}

}  // namespace sprites
