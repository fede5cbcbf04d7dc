#include "engine/ui/draw_list.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_frame.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_layout.h"

namespace eng::ui {
namespace {
// A disabled canvas above hides nested canvases too, override sorting or not.
bool HiddenByCanvasAbove(const SceneObject& object) {
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        if (const auto* canvas = o->GetComponent<Canvas>(); canvas != nullptr && !canvas->Enabled()) return true;
    }
    return false;
}

// Where `object` is in the hierarchy, comparable lexicographically: parents before
// children, earlier siblings and scenes before later ones.
std::vector<int> PlaceOf(const SceneObject& object) {
    std::vector<int> place;
    const SceneObject* o = &object;
    for (; o->Parent() != nullptr; o = o->Parent()) place.push_back(o->SiblingIndex());
    place.push_back(o->SiblingIndex());
    int scene = 0;
    if (const Engine* engine = Engine::TryCurrent()) {
        const auto scenes = engine->Scenes();
        const auto it = std::find(scenes.begin(), scenes.end(), &o->GetScene());
        scene = static_cast<int>(it - scenes.begin());  // the persistent scene, not listed, comes last
    }
    place.push_back(scene);
    std::reverse(place.begin(), place.end());
    return place;
}

bool Contains(const render::Rect& r, glm::vec2 p) { return p.x >= r.x && p.x < r.Right() && p.y >= r.y && p.y < r.Bottom(); }
}  // namespace

void DrawList::Build(const render::GameView& view) { BuildLayers(view, nullptr, nullptr); }

void DrawList::BuildWorldCanvas(const Canvas& root, render::Size picture, float pixelsPerUnit) {
    const render::GameView view = render::GameView::Whole(picture);
    const LayoutFrame frame = LayoutFrame::ForView(view, pixelsPerUnit);
    BuildLayers(view, &root, &frame);
}

void DrawList::BuildLayers(const render::GameView& view, const Canvas* worldRoot, const LayoutFrame* rootFrame) {
    _gathered.clear();
    _ordered.clear();
    _layers.clear();
    for (Canvas* canvas : Canvas::EnabledCanvases()) {
        if (!canvas->SortsOnItsOwn()) continue;
        if (worldRoot != nullptr ? &canvas->RootCanvas() != worldRoot : canvas->InWorld()) continue;
        SceneObject& object = canvas->GameObject();
        if (HiddenByCanvasAbove(object)) continue;
        const LayoutFrame frame = !canvas->IsRootCanvas() ? FrameOf(object, view)
                                  : rootFrame != nullptr
                                      ? *rootFrame
                                      : LayoutFrame::ForView(view, canvas->ScaleFactorFor(view.ViewSize()));
        const GroupEffect above = object.Parent() != nullptr ? GroupEffectAt(*object.Parent()) : GroupEffect{};
        const std::size_t begin = _gathered.size();
        Visit(object, frame, above, ClipAbove(object, view));
        _layers.push_back({canvas->SortingOrder(), PlaceOf(object), begin, _gathered.size()});
    }
    std::sort(_layers.begin(), _layers.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.place < b.place;
    });
    for (const Layer& layer : _layers) {
        _ordered.insert(_ordered.end(), _gathered.begin() + static_cast<std::ptrdiff_t>(layer.begin),
                        _gathered.begin() + static_cast<std::ptrdiff_t>(layer.end));
    }
}

void DrawList::Visit(SceneObject& object, const LayoutFrame& frame, GroupEffect above,
                     std::optional<render::Rect> clip) {
    const GroupEffect group = ApplyGroupsOf(object, above);
    const render::Rect rect = frame.ScreenRect();
    if (const auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) clip = ClipTo(clip, rect);
    // Left out when none of it shows: a long scroll view's content off the view costs nothing to draw.
    const render::Rect visible = ClipTo(clip, rect);
    const bool shown = !clip || (visible.w > 0 && visible.h > 0);
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        // Destroyed objects go at the end of the frame; from the Destroy call on they are gone for the player.
        if (graphic == nullptr || !graphic->IsActiveAndEnabled() || graphic->IsDestroying() || !shown) continue;
        _gathered.push_back({graphic, {rect, frame.scale, group.alpha, clip}, group});
    }
    for (const auto& owned : object.Children()) {
        SceneObject& child = *owned;
        if (!child.ActiveSelf()) continue;
        // Nested canvases: a disabled one hides its subtree, one with override sorting is a layer of its own.
        if (const auto* canvas = child.GetComponent<Canvas>(); canvas && (!canvas->Enabled() || canvas->OverrideSorting())) {
            continue;
        }
        Visit(child, frame.Child(child.GetComponent<RectTransform>(), LayoutScaleOf(child)), group, clip);
    }
}

const UiElement* DrawList::Hit(glm::vec2 position) const {
    for (auto it = _ordered.rbegin(); it != _ordered.rend(); ++it) {
        if (it->graphic->RaycastTarget() && it->group.blocksRaycasts && Contains(it->at.rect, position) &&
            InsideClip(it->at.clip, position)) {
            return &*it;
        }
    }
    return nullptr;
}

}  // namespace eng::ui
