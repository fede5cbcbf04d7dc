#pragma once
// Clipping a UI subtree to a rectangle: the view of a scroll view.
#include <optional>

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/render/game_view.h"
#include "engine/render/geometry.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {

// While enabled, graphics on its object and below are drawn only inside the object's
// rectangle, and a pointer outside it passes them by as if they were not there. Masks
// inside masks clip to the overlap of both. A disabled mask clips nothing.
class RectMask : public Behaviour {
public:
    void CopyFrom(const RectMask&) {}
};

// The overlap of `clip` (none: everything) and `rect`; a rectangle of no area when they
// do not meet.
render::Rect ClipTo(const std::optional<render::Rect>& clip, const render::Rect& rect);
// Whether `point` lies in `clip` (none: everywhere).
bool InsideClip(const std::optional<render::Rect>& clip, glm::vec2 point);
// The clip every enabled mask above `object` (not on it) gives it in `view`; none when no
// mask is above it.
std::optional<render::Rect> ClipAbove(const SceneObject& object, const render::GameView& view);

}  // namespace eng::ui
