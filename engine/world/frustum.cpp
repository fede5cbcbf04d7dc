#include "engine/world/frustum.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace eng::world {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    // Rows of the matrix (glm stores columns); a point is inside when -w <= x, y <= w and 0 <= z <= w.
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    Frustum f;
    f._planes = {w + x, w - x, w + y, w - y, z, w - z};
    for (glm::vec4& p : f._planes) p /= glm::length(glm::vec3(p));
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const glm::vec4& p : _planes) {
        const glm::vec3 n(p);
        // The box's corner furthest along the normal is still behind the plane: all of it is.
        if (glm::dot(n, box.center) + p.w + glm::dot(glm::abs(n), box.extents) < 0) return false;
    }
    return true;
}

}  // namespace eng::world
