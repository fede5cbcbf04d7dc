#pragma once
// One way to name a gameplay system in content: systems are added through AddSystem,
// which checks the class for misnamed hooks, and copied with the templates they sit in.
#include <type_traits>

#include "core/info_systems/base_system.h"
#include "engine/clone/cloning.h"
#include "engine/content/component_registry.h"
#include "engine/content/field_reader.h"
#include "engine/ui/ui_fields.h"

namespace Nimbrel::HyperCasualTemplate {

// Registers system T as `name`: "enabled" is read, then `apply(system, fields)` reads the
// rest. A second call changes nothing, as for every other content type.
template <class T, class Apply>
void RegisterSystemType(const char* name, Apply apply) {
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
void RegisterSystemType(const char* name) {
    RegisterSystemType<T>(name, [](T&, const eng::FieldReader&) {});
}

}  // namespace Nimbrel::HyperCasualTemplate
