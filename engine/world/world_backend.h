#pragma once
// The seam between the world pass and a way of putting triangles on the screen: the
// CPU painter's backend today, a depth-buffered one later, with no change to components.
#include "engine/world/world_frame.h"

namespace eng::render {
class Renderer;
}

namespace eng::world {

class IWorldBackend {
public:
    virtual ~IWorldBackend() = default;
    // Clears as the frame says, then draws its items onto `renderer`'s output.
    virtual DrawStats Draw(const WorldFrame& frame, render::Renderer& renderer) = 0;
};

}  // namespace eng::world
