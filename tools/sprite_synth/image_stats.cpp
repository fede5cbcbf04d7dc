/*
 * Measures mean, least and greatest per channel over a band of full-width rows. It turns fractions
 * into row numbers, rejects an unusable band, then walks the bytes once.
 */
#include "tools/sprite_synth/image_stats.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sprites {

ChannelStats RowBandStats(const Rgb8Image& image, float top, float bottom) {
    // Rounding outwards includes rows that are only partly in the band: 0.25 to 0.5 of 10 rows
    // gives rows 2, 3 and 4.
    const int first = static_cast<int>(std::floor(top * static_cast<float>(image.height)));
    const int end = static_cast<int>(std::ceil(bottom * static_cast<float>(image.height)));
    if (first < 0 || end > image.height || first >= end || image.width < 1) {
        throw std::invalid_argument("rows " + std::to_string(top) + ".." + std::to_string(bottom) +
                                    " of the height hold no pixel of a " + std::to_string(image.width) + " x " +
                                    std::to_string(image.height) + " picture");
    }
    ChannelStats stats;
    // Starts at the top so the first pixel lowers it; greatest starts at 0.
    stats.least = {255, 255, 255};
    std::array<double, 3> sum{};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    for (std::size_t i = rowBytes * static_cast<std::size_t>(first); i < rowBytes * static_cast<std::size_t>(end);
         ++i) {
        // Works because the walk starts on a whole row, a multiple of 3 bytes.
        const int channel = static_cast<int>(i % 3);
        const int value = image.bytes[i];
        sum[channel] += value;
        stats.least[channel] = std::min(stats.least[channel], value);
        stats.greatest[channel] = std::max(stats.greatest[channel], value);
    }
    const double pixels = static_cast<double>(image.width) * static_cast<double>(end - first);
    for (int c = 0; c < 3; ++c) stats.mean[c] = sum[c] / pixels;
    return stats;
}

}  // namespace sprites
