#pragma once
// Which part of an image a fill amount below 1 shows (progress bars, countdown rings).
#include <vector>

#include "engine/render/geometry.h"

namespace eng::ui {

// Horizontal and Vertical cut the image straight; Radial360 sweeps round its centre.
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Left or Right for Horizontal, Bottom or Top for Vertical,
// any of the four (the ray from the centre towards that edge) for Radial360.
enum class FillOrigin { Bottom, Right, Top, Left };

// Whether `origin` means something for `method`.
bool OriginFits(FillMethod method, FillOrigin origin);

// The part of `rect` (screen pixels, y down) a straight fill of `amount` (clamped to
// 0…1) shows. For Radial360 the whole rectangle.
render::Rect LinearFillRect(const render::Rect& rect, FillMethod method, FillOrigin origin, float amount);

// The part of `rect` a radial fill of `amount` shows, as one-pixel-wide column pieces
// (replacing `out`'s contents): every pixel column is cut where the sweep's start and
// end rays cross it, so each piece lies wholly inside or outside the sweep.
// `clockwise` as seen on screen.
void RadialFillStrips(const render::Rect& rect, FillOrigin origin, float amount, bool clockwise,
                      std::vector<render::Rect>& out);

}  // namespace eng::ui
