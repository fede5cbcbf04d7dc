/*
 * Hands each pointer event to the base control first and then to its stream, so subscribers run
 * after the base has handled it.
 */
#include "engine/ui/button.h"

namespace eng::ui {

void Button::Click() {
    // Pointer clicks come through here too, so both obey this check.
    if (Reacts()) _click.Emit(rx::Unit{});
}

void Button::OnPointerEnter(const PointerEventData& e) {
    Selectable::OnPointerEnter(e);
    _enter.Emit(e);
}

void Button::OnPointerExit(const PointerEventData& e) {
    Selectable::OnPointerExit(e);
    _exit.Emit(e);
}

void Button::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    _down.Emit(e);
}

void Button::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    _up.Emit(e);
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace eng::ui
