#pragma once
// A horizontal bar filled from the left by a 0…1 value.
#include "engine/render/color.h"
#include "engine/render/geometry.h"

namespace eng::render {

class Renderer;

// The colours and shape of a progress bar.
struct ProgressBarStyle {
    Color back{40, 40, 48, 220};
    Color fill{90, 200, 120, 255};
    Color border{230, 230, 230, 255};
    float borderWidth = 1;
    float radius = 0;  // corner radius; 0 for square corners
};

// `value` made fit for drawing: clamped to 0…1, NaN read as 0.
float ClampProgress(float value);

// The filled part of `bar` for `value` (clamped as above), growing from the left.
Rect ProgressFillRect(const Rect& bar, float value);

// Draws the bar's background, its filled part and its border.
void DrawProgressBar(Renderer& renderer, const Rect& bar, float value, const ProgressBarStyle& style = {});

}  // namespace eng::render
