#pragma once
// A picture in memory: what read-back gives and what PNG files hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/color.h"

namespace eng::render {

// RGBA pixels, 4 bytes each in the order r, g, b, a; rows top to bottom, no padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // A width × height image of one colour.
    static Image Filled(int width, int height, Color color);

    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y); the caller keeps inside 0 <= x < width, 0 <= y < height.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);
    // How many different colours the image has, counting no further than `stopAt`
    // (so a check for "more than one colour" stays cheap on big images).
    std::size_t DistinctColors(std::size_t stopAt) const;
};

}  // namespace eng::render
