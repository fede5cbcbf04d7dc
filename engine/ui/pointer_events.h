#pragma once
// Pointer events of any UI object as streams: a panel, a backdrop, a picture.
#include "engine/ui/event_stream.h"
#include "engine/ui/pointer_handler.h"

namespace eng::ui {

// Needs a raycast-target graphic at or below its object to be hit (see PointerHandler).
// Every event is passed on, whatever canvas groups say about interactability.
class PointerEvents : public PointerHandler {
public:
    // One stream per handler call below.
    rx::Observable<PointerEventData> OnEnter() const { return _enter.AsObservable(); }
    rx::Observable<PointerEventData> OnExit() const { return _exit.AsObservable(); }
    rx::Observable<PointerEventData> OnDown() const { return _down.AsObservable(); }
    rx::Observable<PointerEventData> OnDrag() const { return _drag.AsObservable(); }
    rx::Observable<PointerEventData> OnUp() const { return _up.AsObservable(); }
    rx::Observable<PointerEventData> OnClick() const { return _click.AsObservable(); }

    void OnPointerEnter(const PointerEventData& e) override { _enter.Emit(e); }
    void OnPointerExit(const PointerEventData& e) override { _exit.Emit(e); }
    void OnPointerDown(const PointerEventData& e) override { _down.Emit(e); }
    void OnPointerDrag(const PointerEventData& e) override { _drag.Emit(e); }
    void OnPointerUp(const PointerEventData& e) override { _up.Emit(e); }
    void OnPointerClick(const PointerEventData& e) override { _click.Emit(e); }

    // Nothing to copy: subscriptions belong to the original.
    void CopyFrom(const PointerEvents&) {}

private:
    EventStream<PointerEventData> _enter, _exit, _down, _drag, _up, _click;
};

}  // namespace eng::ui
