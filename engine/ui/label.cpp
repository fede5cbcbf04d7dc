#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace eng::ui {

void Label::Draw(render::Renderer& renderer, SpriteCache&, const Placement& at) const {
    if (_text.empty()) return;
    const render::Color color = DrawColor(at.alpha);
    if (color.a == 0) return;

    const int anchor = static_cast<int>(_alignment);
    const int column = anchor % 3, row = anchor / 3;  // 0 left / upper … 2 right / lower
    render::TextStyle style;
    style.size = _fontSize * std::abs(at.scale.y);
    style.face = _font;
    style.align = column == 0 ? render::TextAlign::Left : column == 1 ? render::TextAlign::Center : render::TextAlign::Right;
    style.wrapWidth = _wrap ? std::max(1, static_cast<int>(std::floor(at.rect.w))) : 0;

    const float x = column == 0 ? at.rect.x : column == 1 ? at.rect.x + at.rect.w / 2 : at.rect.Right();
    float y = at.rect.y;
    if (row > 0) {
        const auto height = static_cast<float>(renderer.MeasureText(_text, style).height);
        y = row == 1 ? at.rect.y + (at.rect.h - height) / 2 : at.rect.Bottom() - height;
    }
    renderer.DrawText(_text, {x, y}, style, color);
}

void Label::CopyFrom(const Label& other) {
    CopyGraphicFrom(other);
    _text = other._text;
    _fontSize = other._fontSize;
    _font = other._font;
    _alignment = other._alignment;
    _wrap = other._wrap;
}

}  // namespace eng::ui
