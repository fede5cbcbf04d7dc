#pragma once
// Choosing a window size that fits the desktop.
#include "engine/render/geometry.h"

namespace eng {

// `wanted` if it fits inside `usable`; otherwise `wanted` scaled down, keeping its
// shape, until it does (never below 1 × 1). An unknown `usable` (a zero side)
// leaves `wanted` as it is. A tall phone-shaped window on a short laptop screen
// so stays whole and keeps the proportions the game is laid out for.
render::Size FitWindowSize(render::Size wanted, render::Size usable);

}  // namespace eng
