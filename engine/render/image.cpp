/*
 * Fills, reads, writes and counts pixels in one flat byte buffer, four bytes to a pixel, row after
 * row. Filled sets up the size and buffer together, and the other methods rely on the two
 * agreeing.
 */
#include "engine/render/image.h"

#include <unordered_set>

namespace eng::render {

Image Image::Filled(int width, int height, Color color) {
    Image image;
    image.width = width > 0 ? width : 0;
    image.height = height > 0 ? height : 0;
    // Negative sides became 0 above, so the casts cannot wrap; 3 × 2 gives 24 bytes.
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = color.r;
        image.rgba[i + 1] = color.g;
        image.rgba[i + 2] = color.b;
        image.rgba[i + 3] = color.a;
    }
    return image;
}

Color Image::At(int x, int y) const {
    // At width 10 the pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92. Nothing checks the range.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::Set(int x, int y, Color color) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    rgba[i] = color.r;
    rgba[i + 1] = color.g;
    rgba[i + 2] = color.b;
    rgba[i + 3] = color.a;
}

std::size_t Image::DistinctColors(std::size_t stopAt) const {
    std::unordered_set<std::uint32_t> seen;
    for (std::size_t i = 0; i + 3 < rgba.size() && seen.size() < stopAt; i += 4) {
        // Packs the four channels into one number, so colours differing only in alpha count
        // separately.
        seen.insert(static_cast<std::uint32_t>(rgba[i]) << 24 | static_cast<std::uint32_t>(rgba[i + 1]) << 16 |
                    static_cast<std::uint32_t>(rgba[i + 2]) << 8 | rgba[i + 3]);
    }
    return seen.size();
}

}  // namespace eng::render
