/*
 * Draws a bar in three layers, background, filled part and border, so that the border stays
 * visible over the fill.
 */
#include "engine/render/progress_bar.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace eng::render {

float ClampProgress(float value) {
    // Written as a negated test because every comparison with NaN is false.
    if (!(value > 0)) return 0;  // NaN too
    return std::min(value, 1.0f);
}

// A bar 200 wide at 0.25 gets a fill 50 wide.
Rect ProgressFillRect(const Rect& bar, float value) { return {bar.x, bar.y, bar.w * ClampProgress(value), bar.h}; }

void DrawProgressBar(Renderer& renderer, const Rect& bar, float value, const ProgressBarStyle& style) {
    const Rect fill = ProgressFillRect(bar, value);
    if (style.radius > 0) {
        renderer.FillRoundedRect(bar, style.radius, style.back);
        // A short fill needs a smaller radius: 10 wide with radius 8 is drawn with 5.
        renderer.FillRoundedRect(fill, std::min(style.radius, fill.w / 2), style.fill);
        renderer.DrawRoundedRect(bar, style.radius, style.border, style.borderWidth);
    } else {
        renderer.FillRect(bar, style.back);
        renderer.FillRect(fill, style.fill);
        renderer.DrawRect(bar, style.border, style.borderWidth);
    }
}

}  // namespace eng::render
