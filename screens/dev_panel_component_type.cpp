/*
 * Lets content files create the developer panel: the registered factory adds the component, reads
 * its fields and hands it the texts. The callback is kept and called for each panel made, not at
 * registration, so the texts may come into being after this call.
 */
#include "screens/dev_panel_component_type.h"

#include "engine/clone/cloning.h"
#include "engine/content/component_registry.h"
#include "engine/scene_object.h"
#include "screens/dev_panel.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

void RegisterDevPanelComponentType(std::function<const eng::Localization*()> texts) {
    if (eng::ComponentRegistry::Has("DevPanel")) return;
    eng::ComponentRegistry::Register("DevPanel",
                                     [texts](eng::SceneObject& object, const eng::FieldReader& f) -> eng::Component& {
                                         auto& panel = object.AddComponent<DevPanel>();
                                         ReadDevPanelFields(panel, f);
                                         panel.SetLocalization(texts ? texts() : nullptr);
                                         return panel;
                                     });
    // Cloning has its own registration, checked separately from the component registry's.
    if (!eng::Cloning::IsRegistered<DevPanel>()) eng::Cloning::RegisterCopyFrom<DevPanel>();
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
