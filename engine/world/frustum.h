#pragma once
// The part of the world a camera sees: six planes, for throwing out objects before drawing.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/world/bounds.h"

namespace eng::world {

class Frustum {
public:
    // The planes of `worldToClip` (projection × view), clip z running 0…w as
    // Camera::ProjectionMatrix makes it.
    static Frustum FromMatrix(const glm::mat4& worldToClip);

    // False only when the box lies wholly outside one plane. A box near a corner may be
    // kept though it is outside (conservative): it is drawn and clipped, never lost.
    bool Intersects(const Bounds& box) const;

private:
    std::array<glm::vec4, 6> _planes{};  // xyz inward normal, w offset: inside when dot >= 0
};

}  // namespace eng::world
