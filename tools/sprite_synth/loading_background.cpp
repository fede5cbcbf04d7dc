#include "tools/sprite_synth/loading_background.h"

#include <array>
#include <cmath>

#include "tools/sprite_synth/backdrop.h"
#include "tools/sprite_synth/bokeh.h"
#include "tools/sprite_synth/confetti.h"
#include "tools/sprite_synth/random.h"

namespace sprites {
namespace {

constexpr float kW = static_cast<float>(kLoadingWidth);
constexpr float kH = static_cast<float>(kLoadingHeight);
// How far above and below its full-darkness rows the bar band fades in and out. The
// long fade below lets the warm horizon come back slowly instead of as a second stripe.
constexpr float kBandFadeAbove = 0.05f;
constexpr float kBandFadeBelow = 0.10f;

constexpr std::array kSky{
    GradientStop{0.00f, Hex(0x1D1560)},  // deep indigo
    GradientStop{0.20f, Hex(0x3B1D92)},  // indigo-violet
    GradientStop{0.42f, Hex(0x7026B0)},  // violet
    GradientStop{0.66f, Hex(0xBC2C9E)},  // magenta
    GradientStop{0.82f, Hex(0xE0407F)},  // pink
    GradientStop{0.93f, Hex(0xFF7858)},  // coral
    GradientStop{1.00f, Hex(0xFF9A48)},  // warm orange
};

constexpr std::array kLightColors{Hex(0xFF9BD6), Hex(0xC9A8FF), Hex(0xFFD29A), Hex(0xA6F2FF)};
constexpr std::array kConfettiColors{Hex(0xFFD93D), Hex(0x52E3F2), Hex(0xFF72B8), Hex(0xFFFFFF)};

void PaintSky(Canvas& canvas) {
    PaintVerticalGradient(canvas, kSky);
    // A wide glow behind the title lifts the centre, and a warm one rises from the
    // bottom edge like a sunset; the sky reads as lit rather than flat.
    PaintGlow(canvas, {0.5f * kW, 0.30f * kH}, 0.10f * kW, 0.75f * kW, Hex(0x9A5CFF), 0.30f, Blend::Screen);
    PaintGlow(canvas, {0.5f * kW, 1.02f * kH}, 0.15f * kW, 0.60f * kW, Hex(0xFFB36B), 0.40f, Blend::Screen);
    PaintGlow(canvas, {0.05f * kW, 0.60f * kH}, 0.05f * kW, 0.55f * kW, Hex(0xFF5FC8), 0.22f, Blend::Screen);
}

void PaintLight(Canvas& canvas) {
    constexpr std::array rays{
        Ray{0.55f, 0.045f, 0.16f}, Ray{0.78f, 0.030f, 0.12f}, Ray{0.98f, 0.055f, 0.14f},
        Ray{1.20f, 0.028f, 0.10f}, Ray{1.38f, 0.040f, 0.09f},
    };
    PaintRays(canvas, {-0.12f * kW, -0.06f * kH}, 1.25f * kH, rays);
    // Hand-placed large discs frame the title and the bar without covering either.
    constexpr std::array big{
        Bokeh{{0.08f * kW, 0.07f * kH}, 210, Hex(0xC9A8FF), 0.12f},
        Bokeh{{0.92f * kW, 0.15f * kH}, 150, Hex(0xFF9BD6), 0.13f},
        Bokeh{{0.80f * kW, 0.04f * kH}, 80, Hex(0xA6F2FF), 0.10f},
        Bokeh{{0.98f * kW, 0.46f * kH}, 230, Hex(0xFF9BD6), 0.10f},
        Bokeh{{0.02f * kW, 0.45f * kH}, 130, Hex(0xA6F2FF), 0.10f},
        Bokeh{{0.26f * kW, 0.58f * kH}, 170, Hex(0xFFD29A), 0.09f},
        Bokeh{{0.74f * kW, 0.66f * kH}, 110, Hex(0xC9A8FF), 0.12f},
        Bokeh{{0.12f * kW, 0.70f * kH}, 90, Hex(0xFF9BD6), 0.13f},
        Bokeh{{0.90f * kW, 0.95f * kH}, 190, Hex(0xFFD29A), 0.14f},
        Bokeh{{0.15f * kW, 0.97f * kH}, 140, Hex(0xFF9BD6), 0.12f},
    };
    for (const Bokeh& b : big) PaintBokeh(canvas, b);
}

void PaintBarBand(Canvas& canvas) {
    for (int y = 0; y < canvas.Height(); ++y) {
        const float at = (static_cast<float>(y) + 0.5f) / kH;
        const float in = SmoothStep(kBarBandTop - kBandFadeAbove, kBarBandTop, at) *
                         SmoothStep(kBarBandBottom + kBandFadeBelow, kBarBandBottom, at);
        if (in <= 0.0f) continue;
        for (int x = 0; x < canvas.Width(); ++x) canvas.Paint(x, y, kBandTint, kBandAlpha * in, Blend::Multiply);
    }
}

void PaintVignette(Canvas& canvas) {
    // Darker corners pull the eye to the middle, where the title and the bar are.
    const Rgb shade = Hex(0x12062B);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kW * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kH * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            canvas.Paint(x, y, shade, 0.35f * SmoothStep(0.85f, 1.45f, r), Blend::Over);
        }
    }
}

}  // namespace

Canvas PaintLoadingBackground() {
    Canvas canvas(kLoadingWidth, kLoadingHeight);
    Random random(0xD0E1u);
    const std::array keepOut{
        Rect{0.14f * kW, kTitleTop * kH, 0.86f * kW, kTitleBottom * kH},
        Rect{-kW, (kBarBandTop - kBandFadeAbove) * kH, 2.0f * kW, (kBarBandBottom + 0.5f * kBandFadeBelow) * kH},
    };
    PaintSky(canvas);
    PaintLight(canvas);
    ScatterSmallBokeh(canvas, random, 34, kLightColors, keepOut);
    ScatterConfetti(canvas, random, 110, kConfettiColors, keepOut);
    PaintBarBand(canvas);
    PaintVignette(canvas);
    return canvas;
}

}  // namespace sprites
