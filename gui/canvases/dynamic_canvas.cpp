/*
 * Gives access to two containers below a canvas and switches the canvases of its direct children
 * on and off. Each container is set either by path or directly, and is looked up when asked for.
 * Awake records the object in a shared weak slot that Instance reads.
 */
#include "gui/canvases/dynamic_canvas.h"

#include "engine/ui/canvas.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::Gui::Canvases {
DynamicCanvas* DynamicCanvas::Instance() { return LiveInstance<DynamicCanvas>(); }

eng::RectTransform* DynamicCanvas::PersistentContainer() const {
    // Lookup is tried first; Resolve, which is given the names to report, runs just when that
    // yields nothing.
    if (auto* rect = _persistentContainer.Lookup(GameObject())) return rect;
    return _persistentContainer.Resolve(GameObject(), "DynamicCanvas", "persistentContainer");
}

eng::RectTransform* DynamicCanvas::TemporaryContainer() const {
    if (auto* rect = _temporaryContainer.Lookup(GameObject())) return rect;
    return _temporaryContainer.Resolve(GameObject(), "DynamicCanvas", "temporaryContainer");
}

void DynamicCanvas::SetContainerPaths(std::string persistent, std::string temporary, std::string writtenAt) {
    // The location is moved from in the second call only, since both containers need it.
    _persistentContainer.SetPath(std::move(persistent), writtenAt);
    _temporaryContainer.SetPath(std::move(temporary), std::move(writtenAt));
}

void DynamicCanvas::SetContainers(eng::RectTransform* persistent, eng::RectTransform* temporary) {
    _persistentContainer.Set(persistent);
    _temporaryContainer.Set(temporary);
}

glm::vec2 DynamicCanvas::Resolution() const { return ScalerReferenceResolution(); }

void DynamicCanvas::SetCanvasesEnabled(bool enabled) {
    for (const auto& child : GameObject().Children()) {
        // Inactive children are skipped, so their canvases keep the enabled state they had.
        if (child->ActiveSelf()) CanvasSetEnabled(*child, enabled);
    }
}

void DynamicCanvas::CanvasSetEnabled(eng::SceneObject& object, bool enabled) {
    if (auto* canvas = object.GetComponent<eng::ui::Canvas>()) canvas->SetEnabled(enabled);
}

void DynamicCanvas::Awake() {
    CanvasBase::Awake();
    InstanceSlot<DynamicCanvas>() = this;
}

void DynamicCanvas::OnDestroy() {
    // A canvas already replaced by a newer one must not clear the newer one's slot.
    if (InstanceSlot<DynamicCanvas>().Get() == this) InstanceSlot<DynamicCanvas>() = nullptr;
}

void DynamicCanvas::CopyFrom(const DynamicCanvas& other) {
    _persistentContainer.CopyFrom(other._persistentContainer, other.GameObject());
    _temporaryContainer.CopyFrom(other._temporaryContainer, other.GameObject());
}

}  // namespace Nimbrel::Gui::Canvases
