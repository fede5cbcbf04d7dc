#pragma once
// The root of a piece of screen UI: what is drawn, in which order, at which scale.
#include <vector>

#include "engine/component.h"
#include "engine/render/geometry.h"

namespace eng::ui {

// ScreenSpaceOverlay: drawn over the game's picture, the whole screen as its rectangle.
// WorldSpace: a picture placed in the world at its object's transform (an overhead bar),
// drawn by the world pass among the objects by depth; its RectTransform's size and pivot
// are in canvas units, each WorldUnitsPerCanvasUnit() long in the world. Screen pointers
// never reach it. Only a root canvas's mode counts; nested canvases go with their root.
enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// A canvas with no canvas above it is a root canvas: its rectangle is the screen (in the
// world: its RectTransform's) and the CanvasScaler on its object sets its scale. A canvas inside another is laid out
// like any UI object; with override sorting it is drawn as a layer of its own at its
// own sorting order, otherwise with its parent canvas. Layers are drawn by ascending
// sorting order; at equal orders the one earlier in the hierarchy goes first (below).
// A disabled canvas draws nothing of its subtree and takes no pointer input there.
class Canvas : public Behaviour {
public:
    // How it is drawn (see RenderMode).
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    // Its root canvas is a WorldSpace one: drawn in the world, not on the screen.
    bool InWorld() const { return RootCanvas()._renderMode == RenderMode::WorldSpace; }
    // A WorldSpace canvas's size in the world: world units per canvas unit (0.01 by
    // default: a 200-unit bar is 2 units wide). Throws std::invalid_argument unless above
    // 0 and finite.
    float WorldUnitsPerCanvasUnit() const { return _worldUnitsPerCanvasUnit; }
    void SetWorldUnitsPerCanvasUnit(float units);

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Only for a nested canvas: draw it as a layer at its own sorting order.
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on) { _overrideSorting = on; }

    // No canvas on any object above its own.
    bool IsRootCanvas() const;
    // The topmost canvas at or above this one (itself for a root canvas).
    const Canvas& RootCanvas() const;
    // Drawn as a layer of its own: a root canvas, or a nested one with override sorting.
    bool SortsOnItsOwn() const { return _overrideSorting || IsRootCanvas(); }
    // The order its layer is drawn at: its own when it sorts on its own, else that of
    // the nearest canvas above that does.
    int EffectiveSortingOrder() const;

    // Pixels per canvas unit on `screen`: the root canvas's CanvasScaler, else 1.
    float ScaleFactorFor(render::Size screen) const;

    // Canvases enabled and active now, in the order they became so (the UI pass's input).
    static const std::vector<Canvas*>& EnabledCanvases();

    // Takes every setting of `other` (for copies of objects).
    void CopyFrom(const Canvas& other);

protected:
    // Joins and leaves EnabledCanvases.
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _worldUnitsPerCanvasUnit = 0.01f;
};

}  // namespace eng::ui
