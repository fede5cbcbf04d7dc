#pragma once
// A text label: UTF-8 text set inside its UI rectangle.
#include <string>

#include "engine/render/font_face.h"
#include "engine/render/geometry.h"
#include "engine/render/text_style.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

// Where the text sits inside the rectangle, vertically then horizontally.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Drawn with the renderer's DejaVu faces at fontSize layout units (so it scales with
// its canvas). Lines break at '\n' and, when wrapping, between words at the
// rectangle's width, a word wider than the rectangle being cut (render::BreakLines).
// With shrink-to-fit the size steps down, to minFontSize at the least, to the largest
// at which the lines fit the rectangle both ways. Text that still does not fit
// overflows the rectangle, placed by the alignment; nothing is cut.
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
    // Whether the size steps down until the text fits; off by default.
    bool ShrinkToFit() const { return _shrinkToFit; }
    void SetShrinkToFit(bool on) { _shrinkToFit = on; }
    // The smallest size shrinking goes to, in layout units; values below 1 count as 1,
    // and above FontSize as FontSize.
    float MinFontSize() const { return _minFontSize; }
    void SetMinFontSize(float size) { _minFontSize = size >= 1 ? size : 1; }

    void Draw(render::Renderer& renderer, SpriteCache& sprites, const Placement& at) const override;
    // The text and every setting of its type.
    bool RecordLook(LookRecord& out) const override;

    // The box the text is drawn in at `at`, in screen pixels (empty for an empty text),
    // and the pixel size it is set at: what Draw would draw.
    struct Setting {
        render::Rect box;
        int pixelSize = 0;
    };
    Setting SetAt(render::Renderer& renderer, const Placement& at) const;

    // Takes every setting of `other` (for copies of objects).
    void CopyFrom(const Label& other);

private:
    // The pixel size and wrap width for a rectangle, kept until something it depends on
    // changes: finding the size that fits measures the text several times.
    struct Fit {
        std::string text;
        float fontSize = 0, minFontSize = 0, pixelsPerUnit = 0;
        int width = -1, height = -1;
        render::FontFace font = render::FontFace::Sans;
        bool wrap = false, shrink = false;
        int pixelSize = 0;
        bool operator==(const Fit& other) const;  // the inputs only
    };
    const Fit& FitFor(render::Renderer& renderer, const Placement& at) const;
    render::TextStyle StyleAt(int pixelSize, const render::Rect& rect) const;

    std::string _text;
    float _fontSize = 36;
    float _minFontSize = 10;
    render::FontFace _font = render::FontFace::Sans;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = false;
    bool _shrinkToFit = false;
    mutable Fit _fit;
};

}  // namespace eng::ui
