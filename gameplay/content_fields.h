#pragma once
// Reading the gameplay's content fields: references by path, and systems by type name.
#include <string>

#include "core/info_systems/base_system.h"
#include "engine/clone/cloning.h"
#include "engine/content/component_registry.h"
#include "engine/content/field_reader.h"
#include "engine/ui/ui_fields.h"
#include "utils/component_ref.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate {

// A reference to a component on the object at a path below this one, when written.
template <class T>
void ReadRef(Gui::ComponentRef<T>& ref, const eng::FieldReader& f, const char* key) {
    if (!f.Has(key)) return;
    ref.SetPath(Gui::ReadPathField(f, key), eng::ui::Describe(f.LocationOf(key)));
}

// Registers system T under `name`, unless the name is known: added through AddSystem,
// which checks its class first, with "enabled" read; and T's CopyFrom as its copier.
template <class T>
void RegisterSystem(const char* name) {
    if (!eng::ComponentRegistry::Has(name)) {
        eng::ComponentRegistry::Register(
            name, eng::ComponentRegistry::Factory([](eng::SceneObject& object, const eng::FieldReader& f) -> eng::Component& {
                T& system = Corvane::Common::InfoSystems::AddSystem<T>(object);
                eng::ui::ReadEnabledField(system, f);
                return system;
            }));
    }
    if (!eng::Cloning::IsRegistered<T>()) eng::Cloning::RegisterCopyFrom<T>();
}

}  // namespace Nimbrel::HyperCasualTemplate
