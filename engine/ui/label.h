#pragma once
// A text label: UTF-8 text set inside its UI rectangle.
#include <string>

#include "engine/render/font_face.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

// Where the text sits inside the rectangle, vertically then horizontally.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Drawn with the renderer's DejaVu faces at fontSize layout units (so it scales with
// its canvas). Lines break at '\n', and also at the rectangle's width when wrapping.
// Text that does not fit overflows the rectangle; nothing is cut.
class Label : public Graphic {
public:
    // Dark grey text by default, readable on the light panels screens start from.
    Label() : Graphic({50, 50, 50, 255}) {}

    // UTF-8; "\n" starts a new line.
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // In layout units; values below 1 count as 1.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size >= 1 ? size : 1; }
    // The DejaVu face, where the text sits, whether lines also break at the width.
    render::FontFace Font() const { return _font; }
    void SetFont(render::FontFace face) { _font = face; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor anchor) { _alignment = anchor; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool on) { _wrap = on; }

    void Draw(render::Renderer& renderer, SpriteCache& sprites, const Placement& at) const override;

    // Takes every setting of `other` (for copies of objects).
    void CopyFrom(const Label& other);

private:
    std::string _text;
    float _fontSize = 36;
    render::FontFace _font = render::FontFace::Sans;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = false;
};

}  // namespace eng::ui
