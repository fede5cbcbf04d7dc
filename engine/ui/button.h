#pragma once
// A push button: pointer streams and a click stream.
#include "engine/rx/unit.h"
#include "engine/ui/event_stream.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

// Clicks only while active, enabled and interactable (see Selectable). Down, up, enter
// and exit are pointer facts and are passed on whatever the interactable state is.
// Subclasses may override the handlers; calling the base keeps the state and streams.
class Button : public Selectable {
public:
    // Clicks (see above); the other four: what the pointer did, as PointerHandler describes.
    rx::Observable<rx::Unit> OnClick() const { return _click.AsObservable(); }
    rx::Observable<PointerEventData> OnDown() const { return _down.AsObservable(); }
    rx::Observable<PointerEventData> OnUp() const { return _up.AsObservable(); }
    rx::Observable<PointerEventData> OnEnter() const { return _enter.AsObservable(); }
    rx::Observable<PointerEventData> OnExit() const { return _exit.AsObservable(); }

    // Clicks from code (shortcuts, developer tools): the same rules as a pointer click.
    void Click();

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

    // Takes the settings of `other` (for copies of objects); subscriptions stay with it.
    void CopyFrom(const Button& other) { CopySelectableFrom(other); }

protected:
    const char* ControlName() const override { return "Button"; }

private:
    EventStream<rx::Unit> _click;
    EventStream<PointerEventData> _down, _up, _enter, _exit;
};

}  // namespace eng::ui
