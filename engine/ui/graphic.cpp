#include "engine/ui/graphic.h"

#include "engine/ui/selectable.h"
#include "engine/ui/ui_color.h"

namespace eng::ui {

void Graphic::SetDrivenBy(Selectable* control) { _drivenBy = control; }

render::Color Graphic::DrawColor(float alpha) const {
    render::Color color = _color;
    if (const Selectable* control = _drivenBy.Get()) {
        color = Multiply(color, control->TintFor(*this));
    }
    return FadedBy(color, alpha);
}

bool Graphic::RecordLook(LookRecord&) const { return false; }

void Graphic::CopyGraphicFrom(const Graphic& other) {
    _color = other._color;
    _raycastTarget = other._raycastTarget;
    // The driving control is not copied: the copy's own control claims it when it wakes.
}

}  // namespace eng::ui
