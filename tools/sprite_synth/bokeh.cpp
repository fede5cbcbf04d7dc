#include "tools/sprite_synth/bokeh.h"

#include <algorithm>
#include <cmath>

#include "tools/sprite_synth/scatter.h"

namespace sprites {

void PaintBokeh(Canvas& canvas, const Bokeh& bokeh) {
    const float feather = std::max(2.0f, 0.10f * bokeh.radius);
    PaintShape(canvas, bokeh.centre, bokeh.radius + feather, Fill{bokeh.color, bokeh.alpha, feather, Blend::Screen},
               [&](Vec2 p) { return CircleDistance(p, bokeh.centre, bokeh.radius - 0.5f * feather); });
    // A lens draws its out-of-focus lights with a slightly brighter outline; a thin soft
    // ring just inside the edge gives that without looking drawn.
    const float ring = std::max(1.5f, 0.035f * bokeh.radius);
    const float ringRadius = bokeh.radius - feather - ring;
    PaintShape(canvas, bokeh.centre, bokeh.radius + feather,
               Fill{bokeh.color, 0.55f * bokeh.alpha, 2.0f * ring, Blend::Screen},
               [&](Vec2 p) { return std::abs(CircleDistance(p, bokeh.centre, ringRadius)) - ring; });
}

void ScatterSmallBokeh(Canvas& canvas, Random& random, int count, std::span<const Rgb> palette,
                       std::span<const Rect> keepOut) {
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const auto spots = ScatterPoints(random, {Rect{0, 0, w, h}, count, 70.0f, keepOut, 30.0f});
    for (const Vec2 spot : spots) {
        const float radius = random.Between(10.0f, 46.0f);
        const Rgb color = random.Pick(palette);
        // Smaller lights read as nearer and sharper, so they are a little stronger.
        const float alpha = random.Between(0.10f, 0.20f) * (1.4f - radius / 46.0f);
        PaintBokeh(canvas, {spot, radius, color, alpha});
    }
}

}  // namespace sprites
