/*
 * Adds an on/off state and a checkmark graphic to Selectable. A click flips the state, and TintFor
 * hides the checkmark while off by making it transparent, leaving the graphic itself enabled.
 */
#include "engine/ui/toggle.h"

#include "engine/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_color.h"

namespace eng::ui {

Graphic* Toggle::Checkmark() const { return _checkmark.Resolve(GameObject(), ControlName(), "checkmark"); }

void Toggle::SetCheckmark(Graphic* graphic) {
    Graphic* before = Checkmark();
    _checkmark.Set(graphic);
    HandOver(before, graphic);
}

void Toggle::SetCheckmarkPath(std::string path, std::string writtenAt) {
    Graphic* before = Checkmark();
    _checkmark.SetPath(std::move(path), std::move(writtenAt));
    HandOver(before, IsActiveAndEnabled() ? Checkmark() : nullptr);
}

render::Color Toggle::TintFor(const Graphic& graphic) const {
    const bool isCheckmark = &graphic == Checkmark();
    // A separate checkmark stays white whatever the control's state; one that is also the target
    // takes the state's tint. Either way the next line overrides it while off.
    render::Color tint = isCheckmark && &graphic != TargetGraphic() ? render::colors::White : Selectable::TintFor(graphic);
    if (isCheckmark && !IsOn()) tint = render::colors::Transparent;
    return tint;
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (Reacts()) SetIsOn(!IsOn());
}

void Toggle::ClaimGraphics() {
    Selectable::ClaimGraphics();
    Claim(Checkmark());
}

void Toggle::CopyFrom(const Toggle& other) {
    CopySelectableFrom(other);
    // Sets the value in the existing stream, so this toggle's own subscribers stay attached.
    _isOn.Set(other.IsOn());
    _checkmark.CopyFrom(other._checkmark, other.GameObject());
}

}  // namespace eng::ui
