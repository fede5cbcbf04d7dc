#pragma once
// RigidbodyParams: a rigid body's parameters as data; it has no operations.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"

namespace Nimbrel::HyperCasualTemplate {

class RigidbodyParams : public eng::Behaviour {
public:
    glm::vec3 Position{0};
    glm::quat Rotation{1, 0, 0, 0};
    float Mass = 1;
};

}  // namespace Nimbrel::HyperCasualTemplate
