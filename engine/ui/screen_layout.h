#pragma once
// Laying out one object on demand, for code that asks where something is on screen.
#include "engine/render/geometry.h"
#include "engine/ui/layout_frame.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {

// The frame of `object` in the game's `view`: from its topmost canvas (the view at that
// canvas's scale) down through every parent's rectangle and local scale. An object under
// no canvas is laid out in the view at one pixel a unit.
LayoutFrame FrameOf(const SceneObject& object, const render::GameView& view);
// The same on a whole screen.
LayoutFrame FrameOf(const SceneObject& object, render::Size screen);

// The local scale of `object` that UI layout uses (the Transform's x and y).
glm::vec2 LayoutScaleOf(const SceneObject& object);

}  // namespace eng::ui
