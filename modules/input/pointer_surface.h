#pragma once
// What the touch-input module reads: the pointer events of one input surface.
#include <glm/vec2.hpp>

#include "engine/rx/observable.h"

namespace Corvane::Common::Modules::Input {

// One pointer event of the surface, in screen pixels with the origin at the bottom-left.
struct SurfacePointer {
    glm::vec2 position{0};
    glm::vec2 delta{0};  // movement since the pointer's previous event (0 at pointer down)
};

// A surface's pointer events, each told to its subscribers in subscription order. For one
// pointer: down; then, once it has moved past the drag threshold, drag begins followed at
// once by the first drag, a drag per further move; then up, and drag ends when it was dragging.
class IPointerSurface {
public:
    virtual ~IPointerSurface() = default;
    // The five events of the followed pointer, as above.
    virtual eng::rx::Observable<SurfacePointer> PointerDown() = 0;
    virtual eng::rx::Observable<SurfacePointer> PointerUp() = 0;
    virtual eng::rx::Observable<SurfacePointer> BeginDrag() = 0;
    virtual eng::rx::Observable<SurfacePointer> Drag() = 0;
    virtual eng::rx::Observable<SurfacePointer> EndDrag() = 0;
    // The screen's size in pixels (0 × 0 while unknown).
    virtual glm::ivec2 ScreenSize() const = 0;
};

}  // namespace Corvane::Common::Modules::Input
