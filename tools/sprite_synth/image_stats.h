#pragma once
// Measurements of a written picture, so the tool can say what the screen will draw over.
#include <array>

#include "tools/sprite_synth/png_file.h"

namespace sprites {

// Per channel (R, G, B): the mean, the least and the greatest value over some pixels.
struct ChannelStats {
    std::array<double, 3> mean{};
    std::array<int, 3> least{};
    std::array<int, 3> greatest{};
};

// The stats of the full-width rows from `top` to `bottom` (fractions of the height,
// 0 <= top < bottom <= 1). Throws std::invalid_argument when the range holds no row.
ChannelStats RowBandStats(const Rgb8Image& image, float top, float bottom);

}  // namespace sprites
