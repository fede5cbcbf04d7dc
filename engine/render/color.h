#pragma once
// A colour with straight (not premultiplied) alpha, 0–255 a channel.
#include <cstdint>

namespace eng::render {

// One RGBA colour; alpha 255 is opaque, 0 invisible.
struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    // The same colour with another alpha.
    constexpr Color WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// A few colours the engine's own drawing uses; games bring their own palette.
namespace colors {
inline constexpr Color Black{0, 0, 0, 255};
inline constexpr Color White{255, 255, 255, 255};
inline constexpr Color Transparent{0, 0, 0, 0};
}  // namespace colors

}  // namespace eng::render
