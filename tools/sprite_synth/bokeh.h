#pragma once
// Bokeh: large, soft, see-through discs of light, like out-of-focus lamps behind the scene.
#include <span>

#include "tools/sprite_synth/canvas.h"
#include "tools/sprite_synth/random.h"
#include "tools/sprite_synth/shapes.h"

namespace sprites {

// One disc of light.
struct Bokeh {
    Vec2 centre;
    float radius = 0;
    Rgb color;
    float alpha = 0;  // opacity of its body; the rim is a little brighter
};

// Screens one disc onto the canvas: a soft-edged body with a faint brighter rim.
void PaintBokeh(Canvas& canvas, const Bokeh& bokeh);

// Scatters `count` small discs (radius 10..46 px) in the colours of `palette` over the
// canvas, away from `keepOut`; the same `random` state always gives the same discs.
void ScatterSmallBokeh(Canvas& canvas, Random& random, int count, std::span<const Rgb> palette,
                       std::span<const Rect> keepOut);

}  // namespace sprites
