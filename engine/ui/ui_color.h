#pragma once
// Colour arithmetic the UI draws with: tints multiply, fades scale the alpha.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/color.h"

namespace eng::ui {

// `a` tinted by `b`: each channel multiplied, 255 standing for 1.
constexpr render::Color Multiply(render::Color a, render::Color b) {
    auto mul = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

// `color` with its alpha multiplied by `factor` (clamped to 0…1; NaN counts as 0).
inline render::Color FadedBy(render::Color color, float factor) {
    const float f = factor > 0 ? std::min(factor, 1.0f) : 0.0f;
    return color.WithAlpha(static_cast<std::uint8_t>(std::lround(color.a * f)));
}

// A colour from channels in 0…1, as content and tweens give them (each clamped).
inline render::Color ColorFromUnit(float r, float g, float b, float a = 1) {
    auto channel = [](float v) {
        const float c = v > 0 ? std::min(v, 1.0f) : 0.0f;
        return static_cast<std::uint8_t>(std::lround(c * 255));
    };
    return {channel(r), channel(g), channel(b), channel(a)};
}

}  // namespace eng::ui
