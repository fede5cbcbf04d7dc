#include "engine/ui/rect_transform.h"

#include "engine/exceptions.h"
#include "engine/scene_object.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/ui_system.h"

namespace eng {

void RectTransform::SetOffsetMin(glm::vec2 value) {
    const glm::vec2 shift = value - OffsetMin();
    // The corner moves by `shift`: the size shrinks by it and the pivot point, a fraction
    // `pivot` of the way from that corner, follows by (1 - pivot) of it.
    _sizeDelta -= shift;
    _anchoredPosition += shift * (glm::vec2(1) - _pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 shift = value - OffsetMax();
    _sizeDelta += shift;
    _anchoredPosition += shift * _pivot;
}

render::Rect RectTransform::ScreenRect(render::Size screen) const { return ui::FrameOf(GameObject(), screen).ScreenRect(); }

render::Rect RectTransform::ScreenRect() const {
    const auto* ui = ui::UiSystem::TryCurrent();
    if (ui == nullptr) {
        throw InvalidOperationException("RectTransform::ScreenRect needs a screen: create an eng::ui::UiSystem, or pass "
                                        "the screen size to ScreenRect(size)");
    }
    return ui::FrameOf(GameObject(), ui->View()).ScreenRect();
}

void RectTransform::CopyFrom(const RectTransform& other) {
    _anchorMin = other._anchorMin;
    _anchorMax = other._anchorMax;
    _pivot = other._pivot;
    _anchoredPosition = other._anchoredPosition;
    _sizeDelta = other._sizeDelta;
}

}  // namespace eng
