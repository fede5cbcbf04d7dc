#pragma once
// The picture's lowest layers: the sky gradient, its broad glows and the light rays.
#include <span>

#include "tools/sprite_synth/canvas.h"
#include "tools/sprite_synth/shapes.h"

namespace sprites {

// One colour of a vertical gradient at `at` (0 = top row, 1 = bottom row).
struct GradientStop {
    float at = 0;
    Rgb color;
};

// Fills every row with the gradient through `stops` (sorted by `at`, at least one);
// rows before the first or after the last stop take that stop's colour.
void PaintVerticalGradient(Canvas& canvas, std::span<const GradientStop> stops);

// Lays a soft round glow of `color` on the canvas: full `alpha` within `core` pixels of
// `centre`, fading smoothly to nothing `fade` pixels further out.
void PaintGlow(Canvas& canvas, Vec2 centre, float core, float fade, Rgb color, float alpha, Blend blend);

// One beam of light fanning out from the rays' common origin.
struct Ray {
    float angle = 0;      // direction in radians, 0 = right, growing clockwise on screen
    float halfWidth = 0;  // half the beam's opening, in radians
    float alpha = 0;      // brightness at the origin
};

// Screens soft white beams from `origin` (which may lie off the canvas); each fades
// along its length and reaches nothing `length` pixels from the origin.
void PaintRays(Canvas& canvas, Vec2 origin, float length, std::span<const Ray> rays);

}  // namespace sprites
