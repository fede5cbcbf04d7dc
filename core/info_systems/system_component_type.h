#pragma once
// Registering a system class as a component type for content files, with its copier.
#include "core/info_systems/base_system.h"
#include "engine/clone/cloning.h"
#include "engine/content/component_registry.h"

namespace Corvane::Common::InfoSystems {

// As eng::RegisterCopyableComponentType, but content's systems are added through
// AddSystem<T>, so their class is checked for methods named like engine hooks; `apply`
// then reads the fields. A second call changes nothing.
template <class T, class Apply>
void RegisterSystemComponentType(const char* name, Apply apply) {
    if (!eng::ComponentRegistry::Has(name)) {
        eng::ComponentRegistry::Register(
            name, eng::ComponentRegistry::Factory([apply](eng::SceneObject& object, const eng::FieldReader& f) -> eng::Component& {
                T& system = AddSystem<T>(object);
                apply(system, f);
                return system;
            }));
    }
    if (!eng::Cloning::IsRegistered<T>()) eng::Cloning::RegisterCopyFrom<T>();
}

}  // namespace Corvane::Common::InfoSystems
