/*
 * Derives a pressable control's state and the tint that shows it. Pointer events only flip two
 * flags; CurrentState combines them with the interactable check on every call, so no stored state
 * can go stale, and TintFor turns the result into a colour. The target setters go through
 * HandOver, which moves the claim from the old graphic to the new one.
 */
#include "engine/ui/selectable.h"

#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

bool Selectable::IsInteractable() const { return _interactable && GroupEffectAt(GameObject()).interactable; }

Graphic* Selectable::TargetGraphic() const {
    if (_target.IsSet()) return _target.Resolve(GameObject(), ControlName(), "targetGraphic");
    return GameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Looked up before the reference changes; afterwards the old graphic could no longer be found
    // and released.
    Graphic* before = TargetGraphic();
    _target.Set(graphic);
    HandOver(before, graphic);
}

void Selectable::SetTargetGraphicPath(std::string path, std::string writtenAt) {
    Graphic* before = TargetGraphic();
    _target.SetPath(std::move(path), std::move(writtenAt));
    HandOver(before, IsActiveAndEnabled() ? TargetGraphic() : nullptr);
}

SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Dragging off a held control gives Normal and dragging back gives Pressed again, because
    // leaving does not clear _pointerDown.
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

render::Color Selectable::TintFor(const Graphic&) const {
    if (_transition == Transition::None) return render::colors::White;
    switch (CurrentState()) {
        case SelectionState::Normal: return _colors.normalColor;
        case SelectionState::Highlighted: return _colors.highlightedColor;
        case SelectionState::Pressed: return _colors.pressedColor;
        case SelectionState::Disabled: return _colors.disabledColor;
    }
    return render::colors::White;
}

void Selectable::OnPointerEnter(const PointerEventData&) { _pointerInside = true; }
void Selectable::OnPointerExit(const PointerEventData&) { _pointerInside = false; }
void Selectable::OnPointerDown(const PointerEventData&) { _pointerDown = true; }
void Selectable::OnPointerUp(const PointerEventData&) { _pointerDown = false; }

void Selectable::OnDisable() {
    _pointerInside = false;
    _pointerDown = false;
}

void Selectable::Claim(Graphic* graphic) {
    if (graphic != nullptr) graphic->SetDrivenBy(this);
}

void Selectable::Release(Graphic* graphic) {
    // Another control may have claimed the graphic since, and its claim must stand.
    if (graphic != nullptr && graphic->DrivenBy() == this) graphic->SetDrivenBy(nullptr);
}

void Selectable::HandOver(Graphic* before, Graphic* after) {
    // Release comes first: with `before` equal to `after`, the other order would leave the graphic
    // undriven.
    Release(before);
    Claim(after);
}

// Hover and press flags are left out, so a copy does not inherit a press.
void Selectable::CopySelectableFrom(const Selectable& other) {
    _interactable = other._interactable;
    _transition = other._transition;
    _colors = other._colors;
    _target.CopyFrom(other._target, other.GameObject());
}

}  // namespace eng::ui
