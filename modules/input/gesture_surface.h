#pragma once
// The part every input surface shares: following one pointer from down to up and telling
// its events, with drags starting past a threshold.
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/platform/input_event.h"
#include "engine/rx/subject.h"
#include "modules/input/pointer_surface.h"

namespace Corvane::Common::Modules::Input {

// Follows one pointer at a time (a source and id); a press while one is followed is
// ignored. The pointer becomes a drag once it has moved DragThreshold() pixels from where
// it went down: drag begins, followed at once by the first drag. Positions are the
// surface's (origin bottom-left). Main thread only.
class GestureSurface : public IPointerSurface {
public:
    static constexpr float kDefaultDragThreshold = 10;

    // Pixels a pointer must move from where it went down before it drags (0 or more).
    // Throws std::invalid_argument for a negative distance.
    void SetDragThreshold(float pixels);
    float DragThreshold() const { return _dragThreshold; }

    eng::rx::Observable<SurfacePointer> PointerDown() override { return _down.AsObservable(); }
    eng::rx::Observable<SurfacePointer> PointerUp() override { return _up.AsObservable(); }
    eng::rx::Observable<SurfacePointer> BeginDrag() override { return _beginDrag.AsObservable(); }
    eng::rx::Observable<SurfacePointer> Drag() override { return _drag.AsObservable(); }
    eng::rx::Observable<SurfacePointer> EndDrag() override { return _endDrag.AsObservable(); }

protected:
    // Starts following the pointer and tells down; false (and nothing told) while another is followed.
    bool Press(eng::PointerSource source, std::int64_t id, glm::vec2 position);
    // For the followed pointer: tells drag begins once past the threshold, then drag.
    void Move(eng::PointerSource source, std::int64_t id, glm::vec2 position);
    // For the followed pointer: tells up, then drag ends when it was dragging.
    void Release(eng::PointerSource source, std::int64_t id, glm::vec2 position);
    // Releases the followed pointer, if any, where it last was (its real release would never come).
    void Cancel();
    // Stops following without telling anything.
    void Forget() { _pointer.reset(); }
    bool Follows(eng::PointerSource source, std::int64_t id) const;

    // Engine positions have the origin at the top-left; surfaces tell them from the bottom-left.
    glm::vec2 FromEngine(glm::vec2 position) const {
        return {position.x, static_cast<float>(ScreenSize().y) - position.y};
    }

private:
    struct Pointer {
        eng::PointerSource source = eng::PointerSource::Mouse;
        std::int64_t id = 0;
        glm::vec2 pressedAt{0};
        glm::vec2 last{0};
        bool dragging = false;
    };

    float _dragThreshold = kDefaultDragThreshold;
    std::optional<Pointer> _pointer;
    eng::rx::Subject<SurfacePointer> _down;
    eng::rx::Subject<SurfacePointer> _up;
    eng::rx::Subject<SurfacePointer> _beginDrag;
    eng::rx::Subject<SurfacePointer> _drag;
    eng::rx::Subject<SurfacePointer> _endDrag;
};

}  // namespace Corvane::Common::Modules::Input
