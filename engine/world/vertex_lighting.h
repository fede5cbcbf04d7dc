#pragma once
// The colour of a surface at a vertex: per-vertex light and fog, the whole shading model.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/world/world_frame.h"

namespace eng::world {

// `base` (0…1, alpha untouched) times ambient plus the light by how squarely the unit
// `normal` faces it (nothing from behind); each channel clamped to 1.
glm::vec4 LitColor(glm::vec4 base, glm::vec3 normal, const Lighting& lighting);

// `color` mixed towards the fog colour by `depth` along the view: none at fogStart or
// nearer, all at fogEnd or further, linear between; unchanged without fog. Alpha kept.
glm::vec4 Fogged(glm::vec4 color, float depth, const Lighting& lighting);

}  // namespace eng::world
