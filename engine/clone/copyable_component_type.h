#pragma once
// Registering a component type for content files together with its copier.
#include "engine/clone/cloning.h"
#include "engine/content/component_registry.h"

namespace eng {

// Registers T under `name` with `apply` reading its fields, unless the name is already
// known, and T's CopyFrom copier unless it has one, so whatever a template holds can
// also be copied and a second call (tests, tools) changes nothing.
template <class T, class Apply>
void RegisterCopyableComponentType(const char* name, Apply apply) {
    if (!ComponentRegistry::Has(name)) ComponentRegistry::Register<T>(name, apply);
    if (!Cloning::IsRegistered<T>()) Cloning::RegisterCopyFrom<T>();
}

}  // namespace eng
