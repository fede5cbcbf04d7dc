#pragma once
// The second top-level canvas: a persistent and a temporary container for content placed
// outside the controller stack.
// API (Nimbrel::Gui::Canvases::DynamicCanvas):
//   static Instance(), PersistentContainer(), TemporaryContainer(), SetContainerPaths(p, t)
//   Resolution(), SetCanvasesEnabled(enabled), static CanvasSetEnabled(object, enabled)
// Lifecycle: Awake runs the base Awake, then becomes the Instance (the newest one wins);
// OnDestroy gives the Instance up when it is this one.
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "gui/canvases/canvas_base.h"
#include "utils/component_ref.h"

namespace Nimbrel::Gui::Canvases {

// Main thread only.
class DynamicCanvas : public CanvasBase {
public:
    static DynamicCanvas* Instance();

    // The containers (content: "persistentContainer", "temporaryContainer", paths below
    // the canvas), or null when the template has none (reported once each).
    eng::RectTransform* PersistentContainer() const;
    eng::RectTransform* TemporaryContainer() const;
    void SetContainerPaths(std::string persistent, std::string temporary, std::string writtenAt = {});
    void SetContainers(eng::RectTransform* persistent, eng::RectTransform* temporary);

    // The scaler's reference resolution; (0, 0) after "No CanvasScaler found" is logged.
    glm::vec2 Resolution() const;
    // CanvasSetEnabled(child, enabled) for every direct child that is active itself.
    void SetCanvasesEnabled(bool enabled);
    // Enables or disables `object`'s canvas when it has one.
    static void CanvasSetEnabled(eng::SceneObject& object, bool enabled);

    void CopyFrom(const DynamicCanvas& other);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Nimbrel::Gui::ComponentRef<eng::RectTransform> _persistentContainer{ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::RectTransform> _temporaryContainer{ComponentRefUnset::IsNone};
};

}  // namespace Nimbrel::Gui::Canvases
