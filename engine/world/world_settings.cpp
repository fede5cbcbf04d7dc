/*
 * Sets the fog range, refusing an empty or reversed one, and copies the look from other settings.
 */
#include "engine/world/world_settings.h"

#include <stdexcept>
#include <string>

namespace eng::world {
void WorldSettings::SetFogRange(float start, float end) {
    // Negated so that a NaN throws too; nothing is stored yet, so the old range survives.
    if (!(start < end)) {
        throw std::invalid_argument("fog start " + std::to_string(start) + " must be nearer than its end " +
                                    std::to_string(end));
    }
    _fogStart = start;
    _fogEnd = end;
}

void WorldSettings::CopyFrom(const WorldSettings& other) {
    _ambient = other._ambient;
    _fog = other._fog;
    _fogColor = other._fogColor;
    _fogStart = other._fogStart;
    _fogEnd = other._fogEnd;
}

}  // namespace eng::world
