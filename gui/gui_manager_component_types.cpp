/*
 * Fills the two GUI components from content fields and registers each type together with its
 * reader function. A reader gets a component that already exists and changes it through its
 * setters and public fields.
 */
#include "gui/gui_manager_component_types.h"
#include "engine/clone/copyable_component_type.h"

#include <limits>
#include <string>

#include "engine/clone/cloning.h"
#include "engine/content/component_registry.h"
#include "engine/ui/ui_fields.h"
#include "gui/gui_manager.h"
#include "gui/gui_popup_tweener.h"
#include "utils/path_field.h"

namespace Nimbrel::Gui {
namespace {

using eng::FieldReader;

// Upper bound for fields that only have a lower limit: with 0 as the minimum, every finite value
// from 0 up is in range.
constexpr float kNoLimit = std::numeric_limits<float>::max();

void ReadGuiManager(GuiManager& manager, const FieldReader& f) {
    manager.SetEnabled(f.Optional<bool>("enabled", true));
    // Set only when the field is present, so a manager without it keeps its own way of finding the
    // canvas.
    if (f.Has("staticCanvas")) {
        manager.SetStaticCanvasPath(ReadPathField(f, "staticCanvas"), eng::ui::Describe(f.LocationOf("staticCanvas")));
    }
    if (f.Has("dynamicCanvas")) {
        manager.SetDynamicCanvasPath(ReadPathField(f, "dynamicCanvas"), eng::ui::Describe(f.LocationOf("dynamicCanvas")));
    }
}

void ReadPopupTweener(GuiPopupTweener& tweener, const FieldReader& f) {
    tweener.SetEnabled(f.Optional<bool>("enabled", true));
    // The component's current value is passed in as the fallback, so the defaults stay in the
    // class alone, such as 0.5 seconds here.
    tweener.animationTime = eng::ui::ReadBetween(f, "animationTime", tweener.animationTime, 0, kNoLimit);
    tweener.delayBetweenElements = eng::ui::ReadBetween(f, "delayBetweenElements", tweener.delayBetweenElements, 0, kNoLimit);
    tweener.startScale = eng::ui::ReadBetween(f, "startScale", tweener.startScale, 0, kNoLimit);
    // SetElementPaths also drops directly given elements and switches the tweener to path lookup,
    // so it must not run when the field is absent.
    if (f.Has("elements")) tweener.SetElementPaths(ReadPathListField(f, "elements"));
}


}  // namespace

void RegisterGuiManagerComponentTypes() {
    eng::RegisterCopyableComponentType<GuiManager>("GuiManager", ReadGuiManager);
    eng::RegisterCopyableComponentType<GuiPopupTweener>("GuiPopupTweener", ReadPopupTweener);
}

}  // namespace Nimbrel::Gui
