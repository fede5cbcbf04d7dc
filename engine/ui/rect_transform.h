#pragma once
// The screen rectangle of a UI object, in the usual anchored layout: anchors are
// fractions of the parent's rectangle, the pivot a fraction of this one, and the
// rectangle is placed by anchoredPosition (pivot relative to the anchors' reference
// point) and sizeDelta (size beyond the anchors' spread).
#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/render/geometry.h"
#include "engine/ui/layout_rect.h"

namespace eng {

// Kept beside the object's Transform, not instead of it: the Transform's position is not
// used by UI layout (anchoredPosition places a rectangle); its local scale is, about the
// pivot and for the whole subtree, so scale tweens and press animations show. Rotation
// is ignored. An object under a canvas without a RectTransform takes its parent's
// rectangle. The offsets are not stored; they follow from anchoredPosition, sizeDelta and
// the pivot, so the five values can never disagree:
//   offsetMin = anchoredPosition - sizeDelta × pivot        (lower-left corner to anchorMin)
//   offsetMax = anchoredPosition + sizeDelta × (1 - pivot)  (upper-right corner to anchorMax)
class RectTransform : public Component {
public:
    // Lower-left and upper-right anchors, as fractions of the parent's rectangle.
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 value) { _anchorMin = value; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 value) { _anchorMax = value; }
    // Changing the pivot keeps anchoredPosition and sizeDelta, so the rectangle moves.
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 value) { _pivot = value; }
    // The pivot's position relative to the anchors' reference point.
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 value) { _anchoredPosition = value; }
    // The size beyond the anchors' spread (the full size when both anchors coincide).
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 value) { _sizeDelta = value; }

    // The lower-left corner relative to anchorMin.
    glm::vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    // Moves the lower-left corner only: the upper-right corner stays where it is.
    void SetOffsetMin(glm::vec2 value);
    // The upper-right corner relative to anchorMax.
    glm::vec2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (glm::vec2(1) - _pivot); }
    // Moves the upper-right corner only: the lower-left corner stays where it is.
    void SetOffsetMax(glm::vec2 value);

    // This rectangle laid out inside `parent` (both in the parent's layout units):
    //   corner min = parent point at anchorMin + offsetMin
    //   corner max = parent point at anchorMax + offsetMax
    ui::LayoutRect Resolve(const ui::LayoutRect& parent) const {
        return {parent.PointAt(_anchorMin) + OffsetMin(), parent.PointAt(_anchorMax) + OffsetMax()};
    }

    // Where this rectangle is on a `screen` of that many pixels (origin top-left), through
    // its canvas's scale and every parent's rectangle and scale. Outside any canvas the
    // screen itself is the parent, at one pixel a unit.
    render::Rect ScreenRect(render::Size screen) const;
    // The same in the current UI system's game view (output pixels, the view's offset
    // included); throws InvalidOperationException when no eng::ui::UiSystem exists.
    render::Rect ScreenRect() const;

    // Takes every value of `other` (for copies of objects).
    void CopyFrom(const RectTransform& other);

private:
    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
};

}  // namespace eng
