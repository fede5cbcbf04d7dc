#include "modules/input/joystick_math.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Corvane::Common::Modules::Input {

glm::vec2 LockAxes(glm::vec2 pointer, glm::vec2 anchor, ActiveAxes axes) {
    if (axes == ActiveAxes::OnlyY) pointer.x = anchor.x;
    if (axes == ActiveAxes::OnlyX) pointer.y = anchor.y;
    return pointer;
}

glm::vec2 JoystickOutput(glm::vec2 anchor, glm::vec2 pointer, float minDistance, float maxDistance) {
    const glm::vec2 v = pointer - anchor;
    const float length = glm::length(v);
    if (length < minDistance || length == 0) return glm::vec2(0);
    const float span = maxDistance - minDistance;
    // An empty span would divide by zero; the pointer is already past full deflection then.
    const float deflection = span > 0 ? std::clamp((length - minDistance) / span, 0.0f, 1.0f) : 1.0f;
    return v / length * deflection;
}

}  // namespace Corvane::Common::Modules::Input
