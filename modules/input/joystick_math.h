#pragma once
// The arithmetic both virtual joysticks share.
#include <glm/vec2.hpp>

namespace Corvane::Common::Modules::Input {

// Which of the pointer's axes a joystick follows.
enum class ActiveAxes { OnlyX = 0, OnlyY = 1, BothXY = 2 };

// `pointer` with the locked axis held at the anchor's value.
glm::vec2 LockAxes(glm::vec2 pointer, glm::vec2 anchor, ActiveAxes axes);

// The joystick output for `pointer` around `anchor`: zero inside the dead zone `minDistance`,
// else the direction scaled by how far past the dead zone the pointer is, reaching length 1
// at `maxDistance` and staying there beyond. A full-deflection distance not beyond the dead
// zone gives length 1 as soon as the pointer leaves the dead zone.
glm::vec2 JoystickOutput(glm::vec2 anchor, glm::vec2 pointer, float minDistance, float maxDistance);

}  // namespace Corvane::Common::Modules::Input
