#pragma once
// Where a UI rectangle lies on the screen, in the input module's bottom-left coordinates.
#include <glm/vec2.hpp>

#include "engine/ui/rect_transform.h"

namespace Corvane::Common::Modules::Input {

// An axis-aligned screen rectangle, origin at the bottom-left; edges count as inside.
struct ScreenRect {
    glm::vec2 min{0};
    glm::vec2 max{0};
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

// The screen rectangle of `rect` on a screen of `screenSize` pixels, laid out as the UI
// lays it out (through its canvas and parents; outside a canvas on the screen itself).
ScreenRect ScreenRectOf(const eng::RectTransform& rect, glm::ivec2 screenSize);
// The screen position of `rect`'s pivot, laid out the same way.
glm::vec2 ScreenPivotOf(const eng::RectTransform& rect, glm::ivec2 screenSize);

}  // namespace Corvane::Common::Modules::Input
