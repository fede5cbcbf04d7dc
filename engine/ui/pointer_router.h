#pragma once
// From the engine's pointer events to the UI's pointer handlers (rules in pointer_handler.h).
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/object.h"
#include "engine/platform/input_event.h"
#include "engine/render/game_view.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_stream.h"
#include "engine/ui/pointer_handler.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {

// Each pointer (the mouse, every finger) is followed on its own: the object it went
// down on and the object it is over. Every event is hit-tested against the UI as it is
// at that moment, so a handler that opens a dialog changes where the next event lands.
//
// Taps come once: the engine's platform layer drops the mouse events SDL makes up from
// touches (and the touches it makes up from the mouse), so a finger arrives here as
// Touch only and a mouse as Mouse only. The router takes every event it is given.
class PointerRouter {
public:
    // `view` tells the game's view at the time of each event; events come in the
    // output's pixels, as the view's rectangle is given.
    explicit PointerRouter(std::function<render::GameView()> view);

    // Routes one event. Mouse buttons other than the left one are ignored.
    void Handle(const PointerEvent& event);
    // Hands a wheel turn to the nearest handler that scrolls at or above what it is over.
    void Handle(const WheelEvent& event);
    // Every pointer lets go without a click and leaves what it was over (the app lost
    // the focus: releases while away never arrive).
    void CancelAll();

    // The object of the topmost graphic a pointer at `position` would hit, or null.
    SceneObject* HitObject(glm::vec2 position);
    // Pointers followed now (down, or a mouse over a handler).
    std::size_t TrackedPointers() const { return _pointers.size(); }
    // Presses and releases (left mouse button, fingers) that hit no UI graphic at all,
    // after the UI has had them: what the world behind the UI may take.
    rx::Observable<PointerEvent> Unclaimed() const { return _unclaimed.AsObservable(); }

private:
    struct Pointer {
        WeakRef<SceneObject> pressed;
        WeakRef<SceneObject> hovered;
        WeakRef<SceneObject> scroller;  // the scrolling handler's object it went down under, or null
        bool dragging = false;          // it passed the threshold: moves go to the scroller
        glm::vec2 pressPosition{0.0f};
    };
    using Key = std::pair<PointerSource, std::int64_t>;
    using Method = void (PointerHandler::*)(const PointerEventData&);

    static SceneObject* HandlerObjectAbove(SceneObject* hit);
    static SceneObject* ScrollerObjectAbove(SceneObject* hit);
    // Moves of a pressed pointer: starts its drag past the threshold, then moves it.
    static void Drag(Pointer& pointer, const PointerEventData& data);
    void MoveOver(Pointer& pointer, SceneObject* target, const PointerEventData& data);
    static void Send(SceneObject* object, Method method, const PointerEventData& data);

    std::function<render::GameView()> _view;
    std::map<Key, Pointer> _pointers;
    DrawList _list;
    EventStream<PointerEvent> _unclaimed;
};

}  // namespace eng::ui
