#pragma once
// The base of components that react to pointers over UI graphics.
#include "engine/component.h"
#include "engine/ui/pointer_event_data.h"

namespace eng::ui {

// The UI system hits the topmost graphic under a pointer and hands the event to every
// enabled PointerHandler on the nearest object at or above that graphic that has one.
// Per pointer, in order:
//   enter  when the pointer comes over the handler's object (a touch: when it goes down),
//   down   when it goes down there,
//   drag   each move while down, to the object it went down on, wherever it is now,
//   up     to the object it went down on, wherever it is released,
//   click  after up, when it was released over the object it went down on,
//   exit   when it leaves the object (a touch: after it is lifted).
// Only the left mouse button presses. Override what you need; calling the base does
// nothing here, but subclasses (Selectable) keep their state in theirs.
class PointerHandler : public Behaviour {
public:
    // One call per event above, with the pointer's data.
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace eng::ui
