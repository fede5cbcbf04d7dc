#pragma once
// The solids every model is built from. Each is closed and faces out, so the checks can
// weigh it by its signed volume; `slices` is how many sides go around the y axis.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "tools/model_synth/geometry.h"

namespace models {

// A point of a lathe's outline: `r` from the y axis, at height `y`. A sharp point is a
// crease (a rim, a cap's edge); elsewhere the normals blend into a smooth surface.
struct ProfilePoint {
    float r = 0;
    float y = 0;
    bool sharp = false;
};

// The outline turned around the y axis. Walk it so that the solid lies to its left in the
// (r, y) half-plane: up the outside, in across the top. Ends on the axis (r = 0) close it
// with a point; `loop` joins the last point back to the first (a ring).
Geometry Lathe(const std::vector<ProfilePoint>& profile, int slices, bool loop = false);

// A sphere of `radius` around the origin with `stacks` bands from pole to pole.
Geometry Sphere(float radius, int slices, int stacks);
// The sphere stretched to `radii` and moved to `centre`.
Geometry Ellipsoid(glm::vec3 centre, glm::vec3 radii, int slices, int stacks);
// A limb: round ends of `radiusTop` around the origin and `radiusBottom` around
// (0, -length, 0), joined by a straight taper; `capStacks` bands per round end.
Geometry Capsule(float length, float radiusTop, float radiusBottom, int slices, int capStacks);
// A flat-ended cylinder from y = 0 to `height`, `radiusBottom` wide at the foot and
// `radiusTop` at the head (0: a cone).
Geometry Frustum(float radiusBottom, float radiusTop, float height, int slices);
// A ring around the y axis in the y = 0 plane: the tube's centre `ringRadius` from the
// axis, the tube `tubeRadius` thick, `sides` around the tube.
Geometry Torus(float ringRadius, float tubeRadius, int slices, int sides);
// A flat-bottomed dome of radius 1 and height 1 on y = 0 (a shoe, a cap, a helmet
// before they are stretched), `stacks` bands up its side.
Geometry Dome(int slices, int stacks);
// The transform that stands a shape built up the y axis at `from`, its y axis turned
// toward `to` and stretched by nothing: a Frustum of height |to - from| then spans them.
glm::mat4 Orient(glm::vec3 from, glm::vec3 to);
// An axis-aligned box of `half` extents around `centre`, flat faces.
Geometry Box(glm::vec3 centre, glm::vec3 half);

}  // namespace models
