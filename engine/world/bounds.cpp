#include "engine/world/bounds.h"

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>

namespace eng::world {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    const glm::mat3 linear(m);
    // Each world half-size is the sum of the box's half-sizes along that row, signs dropped.
    glm::mat3 absolute;
    for (int c = 0; c < 3; ++c) absolute[c] = glm::abs(linear[c]);
    return {glm::vec3(m * glm::vec4(center, 1)), absolute * extents};
}

}  // namespace eng::world
