#include "engine/world/near_clip.h"

namespace eng::world {
namespace {
ClipVertex Lerp(const ClipVertex& from, const ClipVertex& to, float t) {
    return {from.view + (to.view - from.view) * t, from.color + (to.color - from.color) * t, from.uv + (to.uv - from.uv) * t};
}
}  // namespace

ClipPolygon ClipToNearPlane(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, float nearPlane) {
    const ClipVertex* in[3] = {&a, &b, &c};
    ClipPolygon out;
    // One plane of the usual polygon clipper: walk the edges, keep corners in front, add the crossings.
    for (int i = 0; i < 3; ++i) {
        const ClipVertex& p = *in[i];
        const ClipVertex& q = *in[(i + 1) % 3];
        const bool pIn = p.view.z >= nearPlane;
        const bool qIn = q.view.z >= nearPlane;
        if (pIn) out.corners[out.count++] = p;
        if (pIn != qIn) out.corners[out.count++] = Lerp(p, q, (nearPlane - p.view.z) / (q.view.z - p.view.z));
    }
    return out;
}

}  // namespace eng::world
