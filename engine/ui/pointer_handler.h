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
//
// A handler that scrolls (Scrolls() true, a scroll view) also hears, per pointer that
// goes down on its object or anywhere below it:
//   scroll press  when it goes down (a touch that should stop a glide);
//   drag start    once it has moved kDragThreshold pixels from where it went down; the
//                 handler it went down on, when another, gets up (and no click) then,
//                 so a button in a scrolled list does not fire at the end of a swipe;
//   drag move     each move after that;
//   drag end      when it is released (or the app loses the focus).
// The wheel turning over its object or below goes to the nearest such handler.
class PointerHandler : public Behaviour {
public:
    // Screen pixels a pressed pointer moves before it drags what scrolls.
    static constexpr float kDragThreshold = 10;

    // True for handlers that take drags and wheel turns from below (see above).
    virtual bool Scrolls() const { return false; }
    virtual void OnScrollPress(const PointerEventData&) {}
    virtual void OnDragStart(const PointerEventData&) {}
    virtual void OnDragMove(const PointerEventData&) {}
    virtual void OnDragEnd(const PointerEventData&) {}
    // `data.wheel` holds the turn.
    virtual void OnWheel(const PointerEventData&) {}

    // One call per event above, with the pointer's data.
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace eng::ui
