#pragma once
// Colours as the painters use them: sRGB channels in 0..1 as floats, so layers can be
// blended many times over without rounding until the very end.
#include <cstdint>

namespace sprites {

// One opaque colour; channels are nominally 0..1 (blending keeps them there).
struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

// The colour written 0xRRGGBB, as designers hand them over.
constexpr Rgb Hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}

// `a` at t = 0, `b` at t = 1, straight in between.
constexpr Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

}  // namespace sprites
