/*
 * Tracks the enabled canvases and answers nesting questions by walking up the parent objects.
 * Root, sorting order and scale are worked out on each call with nothing cached, so reparenting
 * needs no update here.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene_object.h"
#include "engine/ui/canvas_scaler.h"

namespace eng::ui {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// The nearest canvas on an object above `object`, or null.
const Canvas* CanvasAbove(const SceneObject& object) {
    // Starts at the parent, so a canvas never finds itself.
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        if (const auto* canvas = o->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}
}  // namespace

bool Canvas::IsRootCanvas() const { return CanvasAbove(GameObject()) == nullptr; }

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* above = CanvasAbove(root->GameObject())) root = above;
    return *root;
}

// Relies on a root canvas sorting on its own, since no canvas above it exists to continue with.
int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->SortsOnItsOwn()) c = CanvasAbove(c->GameObject());
    return c->_sortingOrder;
}

float Canvas::ScaleFactorFor(render::Size screen) const {
    // Only the root's scaler counts; one on a nested canvas is ignored.
    const auto* scaler = RootCanvas().GetComponent<CanvasScaler>();
    return scaler != nullptr ? scaler->ScaleFor(screen) : 1.0f;
}

void Canvas::SetWorldUnitsPerCanvasUnit(float units) {
    if (!(units > 0) || !std::isfinite(units)) {
        throw std::invalid_argument("Canvas world units per canvas unit must be above 0, not " + std::to_string(units) +
                                    ": 0.01 makes a 200-unit bar 2 world units wide");
    }
    _worldUnitsPerCanvasUnit = units;
}

// The live list in enabling order, not a copy: enabling or disabling a canvas while iterating over
// it invalidates the iterators.
const std::vector<Canvas*>& Canvas::EnabledCanvases() { return Registry(); }

void Canvas::OnEnable() { Registry().push_back(this); }

void Canvas::OnDisable() { std::erase(Registry(), this); }

void Canvas::CopyFrom(const Canvas& other) {
    _renderMode = other._renderMode;
    _sortingOrder = other._sortingOrder;
    _overrideSorting = other._overrideSorting;
    _worldUnitsPerCanvasUnit = other._worldUnitsPerCanvasUnit;
}

}  // namespace eng::ui
