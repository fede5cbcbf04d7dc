#pragma once
// Screen geometry in output pixels: origin at the top-left, y grows downwards.
namespace eng::render {

// A size in whole pixels.
struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// An axis-aligned rectangle; fractional coordinates are kept for smooth animation.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    // The rectangle shrunk by `by` on every side (grown when negative); never below zero size.
    constexpr Rect Inset(float by) const {
        const float nw = w - 2 * by, nh = h - 2 * by;
        return {x + by, y + by, nw > 0 ? nw : 0, nh > 0 ? nh : 0};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng::render
