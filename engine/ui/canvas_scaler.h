#pragma once
// How many screen pixels one unit of a root canvas takes.
#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/render/geometry.h"

namespace eng::ui {

// ConstantPixelSize: a fixed scale factor. ScaleWithScreenSize: the canvas is laid out
// for `referenceResolution` and scaled to the screen by `screenMatchMode`.
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// MatchWidthOrHeight blends the width and height ratios (0 = width, 1 = height) on a
// logarithmic scale, so a blend of 0.5 treats halving and doubling alike. Expand keeps
// the whole reference area on screen (smaller ratio); Shrink fills the screen with it
// (larger ratio).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sits on a root canvas's object; nested canvases use their root's. A root canvas
// without one has scale factor 1.
class CanvasScaler : public Component {
public:
    // Fixed factor or scaled to the screen (see ScaleMode).
    ScaleMode UiScaleMode() const { return _mode; }
    void SetUiScaleMode(ScaleMode mode) { _mode = mode; }

    // The factor of ConstantPixelSize. Throws std::invalid_argument unless above 0 and finite.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);

    // The screen the layout is made for (the game's is 1080 × 1920). Throws
    // std::invalid_argument unless both sides are above 0 and finite.
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution);

    ScreenMatchMode MatchMode() const { return _matchMode; }
    void SetMatchMode(ScreenMatchMode mode) { _matchMode = mode; }
    // 0 matches the width, 1 the height; clamped to 0…1.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);

    // Pixels per canvas unit on a `screen` of that size; 1 for a screen without area.
    float ScaleFor(render::Size screen) const;

    // Takes every setting of `other` (for copies of objects).
    void CopyFrom(const CanvasScaler& other);

private:
    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1;
    glm::vec2 _referenceResolution{1080, 1920};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0;
};

}  // namespace eng::ui
