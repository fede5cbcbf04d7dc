/*
 * Shrinks a wanted window size by one factor for both sides, so its shape is kept when the desktop
 * is too small.
 */
#include "engine/platform/window_fit.h"

#include <algorithm>
#include <cmath>

namespace eng {

render::Size FitWindowSize(render::Size wanted, render::Size usable) {
    if (usable.width <= 0 || usable.height <= 0 || wanted.width <= 0 || wanted.height <= 0) return wanted;
    if (wanted.width <= usable.width && wanted.height <= usable.height) return wanted;
    // For 540 × 960 in 1280 × 720 the smaller ratio, 720 / 960 = 0.75, wins and gives 405 × 720.
    const double scale = std::min(static_cast<double>(usable.width) / wanted.width,
                                  static_cast<double>(usable.height) / wanted.height);
    return {std::max(1, static_cast<int>(std::floor(wanted.width * scale))),
            std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
}

}  // namespace eng
