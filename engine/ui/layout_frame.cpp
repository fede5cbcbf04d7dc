#include "engine/ui/layout_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace eng::ui {

LayoutFrame LayoutFrame::ForView(const render::GameView& view, float scaleFactor) {
    // The scaler never gives a factor that is not positive; guard the division anyway.
    const float s = scaleFactor > 0 && std::isfinite(scaleFactor) ? scaleFactor : 1.0f;
    LayoutFrame frame;
    frame.scale = glm::vec2(s);
    frame.rect = {{0, 0}, glm::vec2(view.rect.w, view.rect.h) / s};
    frame.screenHeight = static_cast<float>(view.output.height);
    frame.origin = {view.rect.x, frame.screenHeight - view.rect.Bottom()};  // the view's lower-left, y up
    return frame;
}

LayoutFrame LayoutFrame::ForScreen(render::Size screen, float scaleFactor) {
    return ForView(render::GameView::Whole(screen), scaleFactor);
}

LayoutFrame LayoutFrame::Child(const RectTransform* rect, glm::vec2 localScale) const {
    LayoutFrame child = *this;
    child.rect = rect != nullptr ? rect->Resolve(this->rect) : this->rect;
    const glm::vec2 pivot = child.rect.PointAt(rect != nullptr ? rect->Pivot() : glm::vec2(0.5f));
    // Scaling about the pivot: p -> pivot + s (p - pivot), then through this frame.
    child.origin = origin + scale * pivot * (glm::vec2(1) - localScale);
    child.scale = scale * localScale;
    return child;
}

glm::vec2 LayoutFrame::ToScreen(glm::vec2 point) const {
    const glm::vec2 up = origin + scale * point;
    return {up.x, screenHeight - up.y};
}

render::Rect LayoutFrame::ScreenRect() const {
    const glm::vec2 a = ToScreen(rect.min), b = ToScreen(rect.max);
    const glm::vec2 size = rect.Size();
    // Mirrored scales still give a rectangle; an inverted layout rectangle gives none.
    const float w = size.x > 0 ? std::abs(b.x - a.x) : 0;
    const float h = size.y > 0 ? std::abs(b.y - a.y) : 0;
    return {std::min(a.x, b.x), std::min(a.y, b.y), w, h};
}

float LayoutFrame::UniformScale() const { return std::min(std::abs(scale.x), std::abs(scale.y)); }

}  // namespace eng::ui
