#pragma once
// Every graphic of every enabled canvas, laid out, in the order they stack on screen.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/game_view.h"
#include "engine/render/geometry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {

class Canvas;
struct LayoutFrame;

// One graphic as the UI pass draws and hits it.
struct UiElement {
    Graphic* graphic = nullptr;
    Placement at;
    GroupEffect group;
};

// Graphics under an enabled RectMask carry its clip in their placement, and those wholly
// outside their clip are left out. Built afresh for each use (drawing, each pointer event), so it never outlives a
// change to the scene. Layers (root canvases and nested canvases with override
// sorting) go by ascending sorting order, at equal orders in hierarchy order; inside
// a layer, objects go parents first and siblings in order, so later ones are on top.
class DrawList {
public:
    // Lays out every enabled screen canvas in the game's `view` (root canvases fill it);
    // canvases in the world (Canvas::InWorld) are left out.
    void Build(const render::GameView& view);
    // The same on a whole screen of that size.
    void Build(render::Size screen) { Build(render::GameView::Whole(screen)); }
    // Lays out the world canvas `root` alone (with the canvases nested in it) on its own
    // picture of `picture` pixels, `pixelsPerUnit` a canvas unit.
    void BuildWorldCanvas(const Canvas& root, render::Size picture, float pixelsPerUnit);
    // Bottom first.
    const std::vector<UiElement>& Elements() const { return _ordered; }
    // The topmost element a pointer at `position` (screen pixels) hits: a raycast target,
    // every canvas group above it blocking raycasts, its rectangle and its masks' clip
    // (rect_mask.h) holding the point.
    const UiElement* Hit(glm::vec2 position) const;

private:
    struct Layer {
        int order;
        std::vector<int> place;  // scene, then sibling indices from the root down
        std::size_t begin, end;  // its elements in _gathered
    };
    // Every layer whose root canvas is `worldRoot` (null: every screen canvas), the
    // root's layer framed by `rootFrame`.
    void BuildLayers(const render::GameView& view, const Canvas* worldRoot, const LayoutFrame* rootFrame);
    void Visit(SceneObject& object, const LayoutFrame& frame, GroupEffect above, std::optional<render::Rect> clip);

    std::vector<UiElement> _gathered;
    std::vector<UiElement> _ordered;
    std::vector<Layer> _layers;
};

}  // namespace eng::ui
