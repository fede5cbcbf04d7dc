#pragma once
// A picture or a plain (optionally rounded) rectangle filling its UI rectangle.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"

namespace eng::ui {

// Without a sprite it is a rectangle of its colour; with one, the picture tinted by
// it. A fill amount below 1 shows that part only (see image_fill.h).
class Image : public Graphic {
public:
    // A sprite's resource name ("sprites/block_win"), or empty for none.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }

    FillMethod GetFillMethod() const { return _fillMethod; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    // Throws std::invalid_argument when `origin` does not go with `method` (say Top for
    // Horizontal), naming the ones that do.
    void SetFill(FillMethod method, FillOrigin origin);
    // 0…1 (clamped; NaN gives 0): how much is shown. 1 shows all of it.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Radial fills only: whether the sweep turns clockwise on screen.
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool on) { _fillClockwise = on; }

    // Rounded corners in layout units, for images without a sprite (pictures bring their
    // own shape). Not used by radial fills. Negative values count as 0.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius > 0 ? radius : 0; }
    // Fits the sprite inside the rectangle with its own proportions instead of stretching it.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }

    void Draw(render::Renderer& renderer, SpriteCache& sprites, const Placement& at) const override;
    // The sprite's name, the fill and the shape settings.
    bool RecordLook(LookRecord& out) const override;

    // Takes every setting of `other` (for copies of objects).
    void CopyFrom(const Image& other);

private:
    std::string _sprite;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    float _cornerRadius = 0;
    bool _preserveAspect = false;
};

}  // namespace eng::ui
