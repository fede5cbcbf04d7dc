/*
 * Shades one vertex by clamped diffuse light and linear distance fog, leaving alpha alone.
 */
#include "engine/world/vertex_lighting.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace eng::world {

glm::vec4 LitColor(glm::vec4 base, glm::vec3 normal, const Lighting& lighting) {
    // `direction` is the way the light travels, hence the minus: normal (0, 1, 0) under direction
    // (0, -1, 0) gives 1.
    const float facing = std::max(0.0f, -glm::dot(normal, lighting.direction));
    const glm::vec3 light = lighting.ambient + lighting.color * facing;
    return {glm::min(glm::vec3(base) * light, glm::vec3(1)), base.a};
}

glm::vec4 Fogged(glm::vec4 color, float depth, const Lighting& lighting) {
    if (!lighting.fog) return color;
    const float span = lighting.fogEnd - lighting.fogStart;
    // From 10 to 30, depth 15 gives 0.25; without a positive span fog switches on at fogEnd.
    const float fog = span > 0 ? std::clamp((depth - lighting.fogStart) / span, 0.0f, 1.0f) : (depth >= lighting.fogEnd ? 1.0f : 0.0f);
    return {glm::mix(glm::vec3(color), lighting.fogColor, fog), color.a};
}

}  // namespace eng::world
