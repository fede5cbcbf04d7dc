/*
 * Turns raw pointer and wheel events into calls on the handlers of UI objects. Each pointer event
 * is hit-tested, then the parents of the hit object are searched for the nearest handler and, on a
 * press, the nearest scroller. What a pointer pressed, hovers and may scroll is kept per pointer
 * in weak references between events, so an object destroyed meanwhile reads as null. Calls go out
 * through Send, which skips a null object.
 */
#include "engine/ui/pointer_router.h"

#include <cmath>
#include <exception>
#include <vector>

#include "engine/log.h"
#include "engine/scene_object.h"

namespace eng::ui {
namespace {
PointerHandler* FirstHandler(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler != nullptr && handler->IsActiveAndEnabled() && !handler->IsDestroying()) return handler;
    }
    return nullptr;
}

// Looks at all the components instead of asking FirstHandler, so a scroller counts even when a
// handler that does not scroll comes before it on the object.
bool IsScroller(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler != nullptr && handler->Scrolls() && handler->IsActiveAndEnabled() && !handler->IsDestroying()) {
            return true;
        }
    }
    return false;
}

float Distance(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}
}  // namespace

PointerRouter::PointerRouter(std::function<render::GameView()> view) : _view(std::move(view)) {}

SceneObject* PointerRouter::HitObject(glm::vec2 position) {
    _list.Build(_view());
    const UiElement* hit = _list.Hit(position);
    return hit != nullptr ? &hit->graphic->GameObject() : nullptr;
}

SceneObject* PointerRouter::HandlerObjectAbove(SceneObject* hit) {
    // The graphic hit need not handle pointers itself: a button's label passes its
    // presses up to the button. A hit with no handler above still stops the pointer.
    for (SceneObject* o = hit; o != nullptr; o = o->Parent()) {
        if (FirstHandler(*o) != nullptr) return o;
    }
    return nullptr;
}

SceneObject* PointerRouter::ScrollerObjectAbove(SceneObject* hit) {
    for (SceneObject* o = hit; o != nullptr; o = o->Parent()) {
        if (IsScroller(*o)) return o;
    }
    return nullptr;
}

void PointerRouter::Drag(Pointer& pointer, const PointerEventData& data) {
    SceneObject* scroller = pointer.scroller.Get();
    if (scroller == nullptr) return;
    if (!pointer.dragging) {
        // Measured from the press and not from the previous event, so slow moves add up: an offset
        // of (6, 8) is exactly 10 pixels and starts the drag.
        if (Distance(data.position, pointer.pressPosition) < PointerHandler::kDragThreshold) return;
        pointer.dragging = true;
        // The press becomes a drag: what it went down on lets go without a click.
        if (SceneObject* pressed = pointer.pressed.Get(); pressed != nullptr && pressed != scroller) {
            // With the press forgotten, the later release sends this object neither a second up
            // nor a click. A scroller that was itself pressed keeps its press.
            pointer.pressed = nullptr;
            Send(pressed, &PointerHandler::OnPointerUp, data);
        }
        Send(scroller, &PointerHandler::OnDragStart, data);
    }
    // The move that crosses the threshold gives both a start and a first move, with the same data.
    Send(scroller, &PointerHandler::OnDragMove, data);
}

void PointerRouter::Send(SceneObject* object, Method method, const PointerEventData& data) {
    if (object == nullptr) return;
    // Collected first so that no handler runs while Components() is being iterated, as a handler
    // may add or remove components.
    std::vector<PointerHandler*> handlers;
    for (const auto& component : object->Components()) {
        if (auto* handler = dynamic_cast<PointerHandler*>(component.get())) handlers.push_back(handler);
    }
    for (PointerHandler* handler : handlers) {
        // Checked at each call: an earlier handler may have switched this one off.
        if (!handler->IsActiveAndEnabled() || handler->IsDestroying()) continue;
        // An exception is caught and logged per handler, so the remaining ones still get the
        // event.
        LogIfThrows([&] { (handler->*method)(data); }, handler, "a UI pointer handler");
    }
}

void PointerRouter::MoveOver(Pointer& pointer, SceneObject* target, const PointerEventData& data) {
    SceneObject* previous = pointer.hovered.Get();
    if (previous == target) return;
    // Stored before the calls, so the new hover is already in place when the handlers run. A null
    // target gives an exit without an enter.
    pointer.hovered = target;
    Send(previous, &PointerHandler::OnPointerExit, data);
    Send(target, &PointerHandler::OnPointerEnter, data);
}

void PointerRouter::Handle(const PointerEvent& event) {
    const bool press = event.phase != PointerPhase::Move;
    // Returns before the lookup below, which would create an entry for the pointer.
    if (press && event.source == PointerSource::Mouse && event.button != 1) return;

    const Key key{event.source, event.pointerId};
    Pointer& pointer = _pointers[key];
    SceneObject* hit = HitObject(event.position);
    SceneObject* target = HandlerObjectAbove(hit);
    PointerEventData data{event.source, event.pointerId, event.position, event.position, event.delta};

    switch (event.phase) {
        case PointerPhase::Down:
            pointer.pressPosition = event.position;
            // Enter has to come before down, and a finger has no earlier move that could have sent
            // it.
            MoveOver(pointer, target, data);
            pointer.pressed = target;
            // Searched from the hit separately from the target: for a button in a scroll view the
            // target is the button and the scroller is the view above it.
            pointer.scroller = ScrollerObjectAbove(hit);
            pointer.dragging = false;
            Send(target, &PointerHandler::OnPointerDown, data);
            Send(pointer.scroller.Get(), &PointerHandler::OnScrollPress, data);
            break;
        case PointerPhase::Move:
            data.pressPosition = pointer.pressPosition;
            // The pressed object hears the move before Drag may take its press away, so it also
            // gets the one that crosses the threshold.
            if (SceneObject* pressed = pointer.pressed.Get()) Send(pressed, &PointerHandler::OnPointerDrag, data);
            if (pointer.scroller.Get() != nullptr) Drag(pointer, data);
            MoveOver(pointer, target, data);
            break;
        case PointerPhase::Up: {
            SceneObject* pressed = pointer.pressed.Get();
            pointer.pressed = nullptr;
            data.pressPosition = pointer.pressPosition;
            Send(pressed, &PointerHandler::OnPointerUp, data);
            // The target was found before the up was sent, so a handler that opens something over
            // the object on up does not lose its click.
            if (pressed != nullptr && pressed == target) Send(pressed, &PointerHandler::OnPointerClick, data);
            if (pointer.dragging) Send(pointer.scroller.Get(), &PointerHandler::OnDragEnd, data);
            pointer.scroller = nullptr;
            pointer.dragging = false;
            // A lifted finger is over nothing; the mouse stays where it is.
            MoveOver(pointer, event.source == PointerSource::Touch ? nullptr : target, data);
            break;
        }
    }
    // Forget pointers that hold nothing (every finger ends so; a mouse off the UI too).
    auto it = _pointers.find(key);
    // A mouse resting over a handler keeps its entry through hovered, so the next move can tell
    // whether it left.
    if (it != _pointers.end() && it->second.pressed.Get() == nullptr && it->second.hovered.Get() == nullptr &&
        it->second.scroller.Get() == nullptr) {
        _pointers.erase(it);
    }
    // Judged by this event's own hit: a press on a button released off the UI still emits the
    // release here.
    if (press && hit == nullptr) _unclaimed.Emit(event);
}

void PointerRouter::CancelAll() {
    // Moved out so that the map is already empty while handlers run; clear() makes that certain,
    // since a moved-from map has an unspecified content.
    auto pointers = std::move(_pointers);
    _pointers.clear();
    for (auto& [key, pointer] : pointers) {
        // No event supplies a position here, so the press point fills both positions.
        PointerEventData data{key.first, key.second, pointer.pressPosition, pointer.pressPosition, {0, 0}};
        Send(pointer.pressed.Get(), &PointerHandler::OnPointerUp, data);
        if (pointer.dragging) Send(pointer.scroller.Get(), &PointerHandler::OnDragEnd, data);
        Send(pointer.hovered.Get(), &PointerHandler::OnPointerExit, data);
    }
}

void PointerRouter::Handle(const WheelEvent& event) {
    SceneObject* scroller = ScrollerObjectAbove(HitObject(event.position));
    // A wheel turn needs no tracked pointer and leaves no state behind; it is reported as the
    // mouse, with id 0.
    PointerEventData data{PointerSource::Mouse, 0, event.position, event.position, {0, 0}, event.delta};
    Send(scroller, &PointerHandler::OnWheel, data);
}

}  // namespace eng::ui
