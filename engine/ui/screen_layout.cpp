/*
 * Finds an object's layout frame by collecting its ancestors up to the root, then walking back
 * down and deriving each child frame from its parent's.
 */
#include "engine/ui/screen_layout.h"

#include <vector>

#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

glm::vec2 LayoutScaleOf(const SceneObject& object) {
    const glm::vec3 scale = object.GetTransform().LocalScale();
    return {scale.x, scale.y};
}

LayoutFrame FrameOf(const SceneObject& object, render::Size screen) {
    return FrameOf(object, render::GameView::Whole(screen));
}

LayoutFrame FrameOf(const SceneObject& object, const render::GameView& view) {
    std::vector<const SceneObject*> chain;  // object first, its root last
    const SceneObject* top = nullptr;        // the topmost canvas's object, if any
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        chain.push_back(o);
        // Overwritten on the way up, so the last canvas found wins; a canvas nested below it is
        // laid out like an ordinary object.
        if (o->GetComponent<Canvas>() != nullptr) top = o;
    }
    LayoutFrame frame;
    auto it = chain.rbegin();
    if (top != nullptr) {
        while (*it != top) ++it;
        frame = LayoutFrame::ForView(view, top->GetComponent<Canvas>()->ScaleFactorFor(view.ViewSize()));
        ++it;  // a root canvas is the view, whatever its own rectangle says
    } else {
        frame = LayoutFrame::ForView(view, 1);
    }
    // For the topmost canvas's own object nothing is left to walk, and the view's frame is
    // returned unchanged.
    for (; it != chain.rend(); ++it) frame = frame.Child((*it)->GetComponent<RectTransform>(), LayoutScaleOf(**it));
    return frame;
}

}  // namespace eng::ui
