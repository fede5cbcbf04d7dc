#pragma once
// The tints of a control in each of its states.
#include "engine/render/color.h"

namespace eng::ui {

// Multiplied into the control's target graphic.
struct ColorBlock {
    render::Color normalColor{255, 255, 255, 255};
    render::Color highlightedColor{245, 245, 245, 255};  // a mouse over it
    render::Color pressedColor{200, 200, 200, 255};
    render::Color disabledColor{200, 200, 200, 128};
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

// The state a control shows.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// How a control shows its state: tinting its target graphic, or not at all (for
// controls that animate instead).
enum class Transition { None, ColorTint };

}  // namespace eng::ui
