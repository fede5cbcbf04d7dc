#include "engine/render/game_view.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

GameView GameView::Whole(Size output) {
    return {{0, 0, static_cast<float>(output.width), static_cast<float>(output.height)}, output};
}

Size GameView::ViewSize() const { return {static_cast<int>(rect.w), static_cast<int>(rect.h)}; }

GameView FitGameView(Size output, float widestAspect) {
    if (!(widestAspect > 0) || !std::isfinite(widestAspect) || output.width <= 0 || output.height <= 0) {
        return GameView::Whole(output);
    }
    // Rounded down: a view a pixel too wide would give the layout less than its height.
    const auto width = static_cast<int>(std::floor(static_cast<double>(output.height) * widestAspect + 1e-6));
    if (width >= output.width) return GameView::Whole(output);
    // Whole pixels: the bars' edges stay crisp and the view's size stays an integer.
    const int left = (output.width - std::max(width, 1)) / 2;
    return {{static_cast<float>(left), 0, static_cast<float>(std::max(width, 1)), static_cast<float>(output.height)},
            output};
}

}  // namespace eng::render
