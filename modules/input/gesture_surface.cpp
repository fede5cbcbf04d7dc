/*
 * Keeps the state of one followed pointer and turns its moves into down, drag and up events. Press
 * fills `_pointer`, Move updates it and Release empties it; calls for another pointer are dropped.
 */
#include "modules/input/gesture_surface.h"

#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

namespace Corvane::Common::Modules::Input {

void GestureSurface::SetDragThreshold(float pixels) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(pixels >= 0)) {
        throw std::invalid_argument("The drag threshold must be 0 pixels or more, not " + std::to_string(pixels));
    }
    _dragThreshold = pixels;
}

bool GestureSurface::Follows(eng::PointerSource source, std::int64_t id) const {
    // The mouse is one pointer whatever its events say about ids.
    return _pointer && _pointer->source == source && (source == eng::PointerSource::Mouse || _pointer->id == id);
}

bool GestureSurface::Press(eng::PointerSource source, std::int64_t id, glm::vec2 position) {
    if (_pointer) return false;
    _pointer = Pointer{source, id, position, position, false};
    _down.OnNext({position, glm::vec2(0)});
    return true;
}

void GestureSurface::Move(eng::PointerSource source, std::int64_t id, glm::vec2 position) {
    if (!Follows(source, id)) return;
    const SurfacePointer moved{position, position - _pointer->last};
    // Updated below the threshold too, so the first drag's delta is the latest step alone: with a
    // threshold of 10, moves to 6 and then 12 pixels begin the drag with a delta of 6.
    _pointer->last = position;
    if (!_pointer->dragging) {
        if (glm::distance(position, _pointer->pressedAt) < _dragThreshold) return;
        _pointer->dragging = true;
        _beginDrag.OnNext(moved);
    }
    _drag.OnNext(moved);
}

void GestureSurface::Release(eng::PointerSource source, std::int64_t id, glm::vec2 position) {
    if (!Follows(source, id)) return;
    const Pointer released = *_pointer;
    _pointer.reset();  // first: a subscriber may already take the next press
    const SurfacePointer up{position, position - released.last};
    _up.OnNext(up);
    if (released.dragging) _endDrag.OnNext(up);
}

void GestureSurface::Cancel() {
    // Passing the last position makes the delta of the up event zero.
    if (_pointer) Release(_pointer->source, _pointer->id, _pointer->last);
}

}  // namespace Corvane::Common::Modules::Input
