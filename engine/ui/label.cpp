/*
 * Sets text inside a rectangle: chooses a pixel size, measures the text at that size and places
 * the resulting box by the alignment. Draw goes through SetAt, which takes the size from FitFor
 * and the extent from the renderer. StyleAt builds the style for both measuring and drawing, so
 * the two agree on face, size and wrap width. FitFor stores its last answer in the mutable _fit,
 * so even const calls such as Draw and SetAt can change the label's cached state.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/ui/look_record.h"

namespace eng::ui {
namespace {
// Both helpers rely on the order of TextAnchor's values, three to a row: MiddleRight is 5, so its
// column is 5 % 3 = 2 and its row 5 / 3 = 1. Reordering the enum would misplace text.
int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }     // 0 upper, 1 middle, 2 lower

// 0 stands for no wrapping, so a wrapping label less than a pixel wide gets 1 instead.
int WrapWidthOf(bool wrap, const render::Rect& rect) {
    return wrap ? std::max(1, static_cast<int>(std::floor(rect.w))) : 0;
}

// The renderer's own rounding of a size, so the search steps one drawn size at a time.
int PixelsOf(float size) { return static_cast<int>(std::lround(std::clamp(size, 1.0f, 512.0f))); }
}  // namespace

// pixelSize is left out because FitFor compares a fresh request, where it is still 0, with a
// stored answer. The initial _fit cannot match, since its fontSize of 0 is below what SetFontSize
// accepts.
bool Label::Fit::operator==(const Fit& o) const {
    return text == o.text && fontSize == o.fontSize && minFontSize == o.minFontSize &&
           pixelsPerUnit == o.pixelsPerUnit && width == o.width && height == o.height && font == o.font &&
           wrap == o.wrap && shrink == o.shrink;
}

const Label::Fit& Label::FitFor(render::Renderer& renderer, const Placement& at) const {
    Fit wanted{_text,
               _fontSize,
               std::min(_minFontSize, _fontSize),
               std::abs(at.scale.y),
               static_cast<int>(std::floor(at.rect.w)),
               static_cast<int>(std::floor(at.rect.h)),
               _font,
               _wrap,
               _shrinkToFit};
    if (wanted == _fit) return _fit;
    const int largest = PixelsOf(wanted.fontSize * wanted.pixelsPerUnit);
    wanted.pixelSize = largest;
    if (_shrinkToFit) {
        render::TextStyle style = StyleAt(largest, at.rect);
        auto fits = [&](int pixels) {
            style.size = static_cast<float>(pixels);
            const render::Size extent = renderer.TextExtent(_text, style);
            return extent.width <= wanted.width && extent.height <= wanted.height;
        };
        // Halving the range: a smaller size never needs more room, but for a wrap that
        // lands differently, which may leave the found size a step short of the best.
        int lo = PixelsOf(wanted.minFontSize * wanted.pixelsPerUnit), hi = largest;
        if (!fits(hi)) {
            // hi is a size known not to fit, and lo is either one that fitted or the minimum,
            // which is accepted untested. If 20 is the largest that fits between 10 and 36, the
            // middles 23, 16, 19, 21 and 20 leave lo = 20 and hi = 21.
            while (lo < hi - 1) {
                const int mid = lo + (hi - lo) / 2;
                (fits(mid) ? lo : hi) = mid;
            }
            wanted.pixelSize = lo;
        }
    }
    // The returned reference points into _fit, which a later call may overwrite, so callers should
    // copy what they need, as SetAt does.
    _fit = std::move(wanted);
    return _fit;
}

render::TextStyle Label::StyleAt(int pixelSize, const render::Rect& rect) const {
    render::TextStyle style;
    style.size = static_cast<float>(pixelSize);
    style.face = _font;
    // Lines of a wrapped text align inside their box as the box does in the rectangle.
    const int column = Column(_alignment);
    style.align = column == 0 ? render::TextAlign::Left : column == 1 ? render::TextAlign::Center : render::TextAlign::Right;
    style.wrapWidth = WrapWidthOf(_wrap, rect);
    return style;
}

Label::Setting Label::SetAt(render::Renderer& renderer, const Placement& at) const {
    if (_text.empty()) return {};
    const int pixelSize = FitFor(renderer, at).pixelSize;
    const render::Size size = renderer.MeasureText(_text, StyleAt(pixelSize, at.rect));
    const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    const int column = Column(_alignment), row = Row(_alignment);
    // Text wider than the rectangle gives a negative offset when centred: 120 in a width of 100
    // starts 10 to the left and overflows equally on both sides.
    const float x = column == 0 ? at.rect.x : column == 1 ? at.rect.x + (at.rect.w - w) / 2 : at.rect.Right() - w;
    const float y = row == 0 ? at.rect.y : row == 1 ? at.rect.y + (at.rect.h - h) / 2 : at.rect.Bottom() - h;
    return {{std::round(x), std::round(y), w, h}, pixelSize};
}

void Label::Draw(render::Renderer& renderer, SpriteCache&, const Placement& at) const {
    if (_text.empty()) return;
    const render::Color color = DrawColor(at.alpha);
    if (color.a == 0) return;
    const Setting set = SetAt(renderer, at);
    const render::TextStyle style = StyleAt(set.pixelSize, at.rect);
    // The x handed to DrawText is the box's left edge, middle or right edge, matching the style's
    // alignment.
    const float anchor = style.align == render::TextAlign::Left     ? set.box.x
                         : style.align == render::TextAlign::Center ? set.box.x + set.box.w / 2
                                                                    : set.box.Right();
    renderer.DrawText(_text, {anchor, set.box.y}, style, color);
}

// _fit is not copied; the next FitFor compares its inputs with the new settings and searches again
// if they differ.
void Label::CopyFrom(const Label& other) {
    CopyGraphicFrom(other);
    _text = other._text;
    _fontSize = other._fontSize;
    _minFontSize = other._minFontSize;
    _font = other._font;
    _alignment = other._alignment;
    _wrap = other._wrap;
    _shrinkToFit = other._shrinkToFit;
}

bool Label::RecordLook(LookRecord& out) const {
    out.Add(_text);
    out.Add(_fontSize);
    out.Add(_minFontSize);
    out.Add(_font);
    out.Add(_alignment);
    out.Add(_wrap);
    out.Add(_shrinkToFit);
    return true;
}

}  // namespace eng::ui
