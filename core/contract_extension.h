#pragma once
// Shorthands for Contract<T> lookups from a component or a scene object;
// managers obtain their own contract with `ContractExtension::Get<CX>(this)`.
#include <memory>
#include <string>

#include "core/contract_t.h"

namespace Corvane::Common::Extensions {

class ContractExtension {
public:
    // The T bound to the component's scene object, created on first demand.
    template <class T>
    static std::shared_ptr<T> Get(const eng::Component* component, const std::string& identifier = "") {
        return Contract<T>::Get(component, identifier);
    }
    // The T bound to the scene object, created on first demand.
    template <class T>
    static std::shared_ptr<T> Get(const eng::SceneObject* gameObject, const std::string& identifier = "") {
        return Contract<T>::Get(gameObject, identifier);
    }
    // The T bound to the component's scene object, or null; never creates.
    template <class T>
    static std::shared_ptr<T> TryGet(const eng::Component* component, const std::string& identifier = "") {
        return Contract<T>::TryGet(component, identifier);
    }
    // The T bound to the scene object, or null; never creates.
    template <class T>
    static std::shared_ptr<T> TryGet(const eng::SceneObject* gameObject, const std::string& identifier = "") {
        return Contract<T>::TryGet(gameObject, identifier);
    }
};

}  // namespace Corvane::Common::Extensions
