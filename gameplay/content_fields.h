#pragma once
// What the gameplay's content registrations share: the "enabled" field, references to
// components by path below the object, and systems added through AddSystem.
#include <string>

#include "core/info_systems/base_system.h"
#include "engine/clone/cloning.h"
#include "engine/component.h"
#include "engine/content/component_registry.h"
#include "engine/content/field_reader.h"
#include "engine/ui/ui_fields.h"
#include "utils/component_ref.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate {

// "enabled": false authors a component switched off (default true).
using eng::ui::ReadEnabled;

// A reference to a component on the object at the path at `key`, when the file names one.
template <class T>
void ReadRef(Nimbrel::Gui::ComponentRef<T>& ref, const eng::FieldReader& f, const char* key) {
    if (!f.Has(key)) return;
    ref.SetPath(Nimbrel::Gui::ReadPathField(f, key), eng::ui::Describe(f.LocationOf(key)));
}

// Registers system T as `name` (once), added through AddSystem, which checks its class
// first; `apply(T&, const FieldReader&)` reads its own fields after "enabled".
template <class T, class Apply>
void RegisterSystem(const char* name, Apply apply) {
    if (!eng::ComponentRegistry::Has(name)) {
        eng::ComponentRegistry::Register(
            name, eng::ComponentRegistry::Factory([apply](eng::SceneObject& object, const eng::FieldReader& f) -> eng::Component& {
                T& system = Corvane::Common::InfoSystems::AddSystem<T>(object);
                ReadEnabled(system, f);
                apply(system, f);
                return system;
            }));
    }
    if (!eng::Cloning::IsRegistered<T>()) eng::Cloning::RegisterCopyFrom<T>();
}
template <class T>
void RegisterSystem(const char* name) {
    RegisterSystem<T>(name, [](T&, const eng::FieldReader&) {});
}

}  // namespace Nimbrel::HyperCasualTemplate
