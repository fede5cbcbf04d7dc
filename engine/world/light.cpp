/*
 * Gives a light its aim from its transform, so turning the object turns the light.
 */
#include "engine/world/light.h"

#include "engine/transform.h"

namespace eng::world {
glm::vec3 Light::Direction() const { return GetTransform().Forward(); }

// Takes colour and intensity; the aim stays this object's own.
void Light::CopyFrom(const Light& other) {
    _color = other._color;
    _intensity = other._intensity;
}

}  // namespace eng::world
