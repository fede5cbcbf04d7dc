#pragma once
// More signed distances for the quiz's pictures (negative inside, in pixels): strokes,
// regular polygons and ellipses, alongside the circles and boxes of shapes.h.
#include "tools/sprite_synth/shapes.h"

namespace sprites {

// Distance from `p` to a stroke from `a` to `b` with round ends, `width` pixels thick.
float StrokeDistance(Vec2 p, Vec2 a, Vec2 b, float width);
// Distance from `p` to a regular polygon of `sides` corners at `radius` from `centre`,
// one corner straight up.
float PolygonDistance(Vec2 p, Vec2 centre, float radius, int sides);
// Distance from `p` to an upright ellipse of half-axes `half` around `centre`; close to
// exact near the edge, which is all the coverage needs.
float EllipseDistance(Vec2 p, Vec2 centre, Vec2 half);

// Paints a whole rectangle with one colour, no edge to soften.
void FillRect(Canvas& canvas, Rect rect, Rgb color);

}  // namespace sprites
