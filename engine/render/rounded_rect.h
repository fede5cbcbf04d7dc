#pragma once
// The outline of a rounded rectangle as a polygon, for filling and stroking.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/geometry.h"

namespace eng::render {

// The corner radius actually used: `radius` limited to 0…half the shorter side.
float ClampCornerRadius(const Rect& rect, float radius);

// Points along the border of `rect` with corners of `radius` (clamped as above),
// clockwise from the lower end of the top-left corner, `segments` straight pieces per
// corner (at least 1). Always 4 × (segments + 1) points, so an inset copy made
// with the same `segments` pairs up point by point for a stroke.
std::vector<glm::vec2> RoundedRectPath(const Rect& rect, float radius, int segments);

// A segment count that looks round at `radius` pixels without wasting triangles.
int CornerSegmentsFor(float radius);

}  // namespace eng::render
