#pragma once
// Reading the gameplay's content fields: references by path, and systems by type name.
#include <string>
#include <type_traits>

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
void ReadRef(Nimbrel::Gui::ComponentRef<T>& ref, const eng::FieldReader& f, const char* key) {
    if (!f.Has(key)) return;
    ref.SetPath(Nimbrel::Gui::ReadPathField(f, key), eng::ui::Describe(f.LocationOf(key)));
}

// Registers system T as `name`: "enabled" is read, then `apply(system, fields)` reads the
// rest. A second call changes nothing, as for every other content type.
template <class T, class Apply>
void RegisterSystem(const char* name, Apply apply) {
    if (!eng::ComponentRegistry::Has(name)) {
        eng::ComponentRegistry::Register(
            name, eng::ComponentRegistry::Factory(
                      [apply](eng::SceneObject& object, const eng::FieldReader& f) -> eng::Component& {
                          T& system = Corvane::Common::InfoSystems::AddSystem<T>(object);
                          eng::ui::ReadEnabledField(system, f);
                          apply(system, f);
                          return system;
                      }));
    }
    if constexpr (requires(T& copy, const T& original) { copy.CopyFrom(original); }) {
        if (!eng::Cloning::IsRegistered<T>()) eng::Cloning::RegisterCopyFrom<T>();
    }
}

// A system with no fields of its own.
template <class T>
void RegisterSystem(const char* name) {
    RegisterSystem<T>(name, [](T&, const eng::FieldReader&) {});
}

}  // namespace Nimbrel::HyperCasualTemplate
