/*
 * Intersects rectangles to find what UI masks leave visible, an absent clip meaning no limit;
 * ClipAbove folds ClipTo over the enabled masks on an object's ancestors.
 */
#include "engine/ui/rect_mask.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/ui/screen_layout.h"

namespace eng::ui {

render::Rect ClipTo(const std::optional<render::Rect>& clip, const render::Rect& rect) {
    if (!clip) return rect;
    const float left = std::max(clip->x, rect.x), top = std::max(clip->y, rect.y);
    const float right = std::min(clip->Right(), rect.Right()), bottom = std::min(clip->Bottom(), rect.Bottom());
    // A clip over x 0 to 100 and a rect over 150 to 200 give left 150 and right 100: width 0, not
    // -50.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool InsideClip(const std::optional<render::Rect>& clip, glm::vec2 p) {
    // Right and bottom edges count as outside, so a clip of no area holds no point.
    return !clip || (p.x >= clip->x && p.x < clip->Right() && p.y >= clip->y && p.y < clip->Bottom());
}

std::optional<render::Rect> ClipAbove(const SceneObject& object, const render::GameView& view) {
    std::optional<render::Rect> clip;
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        const auto* mask = o->GetComponent<RectMask>();
        if (mask != nullptr && mask->Enabled()) clip = ClipTo(clip, FrameOf(*o, view).ScreenRect());
    }
    return clip;
}

}  // namespace eng::ui
