/*
 * Flips UI rectangles from top-left to bottom-left coordinates, then finds the pivot inside the
 * flipped rectangle.
 */
#include "modules/input/screen_rect.h"

namespace Corvane::Common::Modules::Input {

ScreenRect ScreenRectOf(const eng::RectTransform& rect, glm::ivec2 screenSize) {
    // The UI measures from the top-left; turn it over.
    const auto onScreen = rect.ScreenRect({screenSize.x, screenSize.y});
    const auto height = static_cast<float>(screenSize.y);
    // The lower edge becomes min: height 1080, top 100 and bottom 300 give y 780 to 980.
    return {{onScreen.x, height - onScreen.Bottom()}, {onScreen.Right(), height - onScreen.y}};
}

glm::vec2 ScreenPivotOf(const eng::RectTransform& rect, glm::ivec2 screenSize) {
    const ScreenRect on = ScreenRectOf(rect, screenSize);
    return on.min + (on.max - on.min) * rect.Pivot();
}

}  // namespace Corvane::Common::Modules::Input
