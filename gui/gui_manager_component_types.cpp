#include "gui/gui_manager_component_types.h"
#include "engine/clone/copyable_component_type.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/clone/cloning.h"
#include "engine/content/component_registry.h"
#include "engine/ui/object_path.h"
#include "engine/ui/ui_fields.h"
#include "gui/gui_manager.h"
#include "gui/gui_popup_tweener.h"
#include "utils/path_field.h"

namespace Nimbrel::Gui {
namespace {

using eng::FieldReader;

constexpr float kNoLimit = std::numeric_limits<float>::max();

// A list of paths below the object; each entry is checked like a single path field.
std::vector<std::string> ReadPathList(const FieldReader& f, const char* key) {
    std::vector<std::string> paths;
    const nlohmann::json* raw = f.Raw(key);
    if (raw == nullptr) return paths;
    if (!raw->is_array()) f.LocationOf(key).Fail("expected a list of paths below this object, like [\"Title\", \"Buttons/Ok\"]");
    for (std::size_t i = 0; i < raw->size(); ++i) {
        const auto& entry = (*raw)[i];
        if (!entry.is_string() || !eng::ui::IsRelativePath(entry.get<std::string>())) {
            f.LocationOf(key).Index(i).Fail("expected a path below this object: child names joined by '/'");
        }
        paths.push_back(entry.get<std::string>());
    }
    return paths;
}

void ReadGuiManager(GuiManager& manager, const FieldReader& f) {
    manager.SetEnabled(f.Optional<bool>("enabled", true));
    if (f.Has("staticCanvas")) {
        manager.SetStaticCanvasPath(ReadPathField(f, "staticCanvas"), eng::ui::Describe(f.LocationOf("staticCanvas")));
    }
    if (f.Has("dynamicCanvas")) {
        manager.SetDynamicCanvasPath(ReadPathField(f, "dynamicCanvas"), eng::ui::Describe(f.LocationOf("dynamicCanvas")));
    }
}

void ReadPopupTweener(GuiPopupTweener& tweener, const FieldReader& f) {
    tweener.SetEnabled(f.Optional<bool>("enabled", true));
    tweener.animationTime = eng::ui::ReadBetween(f, "animationTime", tweener.animationTime, 0, kNoLimit);
    tweener.delayBetweenElements = eng::ui::ReadBetween(f, "delayBetweenElements", tweener.delayBetweenElements, 0, kNoLimit);
    tweener.startScale = eng::ui::ReadBetween(f, "startScale", tweener.startScale, 0, kNoLimit);
    if (f.Has("elements")) tweener.SetElementPaths(ReadPathList(f, "elements"));
}


}  // namespace

void RegisterGuiManagerComponentTypes() {
    eng::RegisterCopyableComponentType<GuiManager>("GuiManager", ReadGuiManager);
    eng::RegisterCopyableComponentType<GuiPopupTweener>("GuiPopupTweener", ReadPopupTweener);
}

}  // namespace Nimbrel::Gui
