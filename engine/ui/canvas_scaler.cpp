/*
 * Turns a screen size into pixels per canvas unit. The setters refuse or clamp bad values before
 * storing them, and ScaleFor relies on that when it divides by the reference resolution and takes
 * logarithms.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace eng::ui {
namespace {
// NaN fails the comparison; infinity passes it and is caught by isfinite.
bool Positive(float v) { return v > 0 && std::isfinite(v); }
}  // namespace

void CanvasScaler::SetScaleFactor(float factor) {
    if (!Positive(factor)) {
        throw std::invalid_argument("CanvasScaler scale factor must be above 0, not " + std::to_string(factor) +
                                    ": use 1 for one pixel a unit");
    }
    _scaleFactor = factor;
}

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) {
    // Throws before assigning, so a refused value leaves the old resolution in place.
    if (!Positive(resolution.x) || !Positive(resolution.y)) {
        throw std::invalid_argument("CanvasScaler reference resolution must be above 0 on both sides, not " +
                                    std::to_string(resolution.x) + " x " + std::to_string(resolution.y));
    }
    _referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) { _match = match > 0 ? std::min(match, 1.0f) : 0.0f; }

float CanvasScaler::ScaleFor(render::Size screen) const {
    if (_mode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    // Must come before the logarithms: a zero side would give log2(0), which is minus infinity.
    if (screen.width <= 0 || screen.height <= 0) return 1;  // a minimised window: nothing shows anyway
    const float byWidth = static_cast<float>(screen.width) / _referenceResolution.x;
    const float byHeight = static_cast<float>(screen.height) / _referenceResolution.y;
    switch (_matchMode) {
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // The weighted mean of the logarithms is a geometric blend. On 2160 x 960 with a 1080 x 1920
    // reference the ratios are 2 and 0.5; a match of 0.5 gives 1 * 0.5 - 1 * 0.5 = 0, so a scale
    // of 1, where a plain average would give 1.25.
    const float log = std::log2(byWidth) * (1 - _match) + std::log2(byHeight) * _match;
    return std::exp2(log);
}

void CanvasScaler::CopyFrom(const CanvasScaler& other) {
    _mode = other._mode;
    _scaleFactor = other._scaleFactor;
    _referenceResolution = other._referenceResolution;
    _matchMode = other._matchMode;
    _match = other._match;
}

}  // namespace eng::ui
