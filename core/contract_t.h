#pragma once
// Contract<T>: the base of every concrete contract (`class CData : public Contract<CData>`),
// with the per-type registry of live contracts behind Get and TryGet.
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/contract.h"
#include "engine/component.h"
#include "engine/exceptions.h"
#include "engine/scene_object.h"
#include "engine/type_name.h"

namespace Corvane::Common {

// T is the concrete contract class itself; it needs a public parameterless
// constructor that creates all its reactive properties and commands.
// Main thread only.
template <class T>
class Contract : public Contract<void> {
public:
    // Every live contract of type T, in creation order. A contract leaves it when disposed.
    static std::vector<std::shared_ptr<T>>& Contracts() {
        static std::vector<std::shared_ptr<T>> contracts;
        return contracts;
    }

    // The contract of type T bound to the component's scene object, created on first demand.
    static std::shared_ptr<T> Get(const eng::Component* component, const std::string& identifier = "") {
        if (component == nullptr) throw eng::ArgumentNullException("component");
        return Get(&component->GameObject(), identifier);
    }
    // The contract of type T bound to this scene object, created on first demand.
    static std::shared_ptr<T> Get(const eng::SceneObject* gameObject, const std::string& identifier = "") {
        if (gameObject == nullptr) throw eng::ArgumentNullException("gameObject");
        return Get(static_cast<const eng::Object*>(gameObject), identifier);
    }
    // The contract of type T bound to `obj` with `identifier`; at most one exists per pair.
    static std::shared_ptr<T> Get(const eng::Object* obj, const std::string& identifier = "") {
        if (obj == nullptr) throw eng::ArgumentNullException("obj");
        if (auto found = TryGet(obj, identifier)) return found;
        auto contract = std::make_shared<T>();
        contract->SetTarget(const_cast<eng::Object*>(obj));  // a target is a reference, never written through
        contract->SetIdentifier(identifier);
        contract->Initialize();
        Contracts().push_back(contract);
        return contract;
    }

    // Like Get, but never creates: null when no such contract exists.
    static std::shared_ptr<T> TryGet(const eng::Component* component, const std::string& identifier = "") {
        if (component == nullptr) throw eng::ArgumentNullException("component");
        return TryGet(&component->GameObject(), identifier);
    }
    static std::shared_ptr<T> TryGet(const eng::SceneObject* gameObject, const std::string& identifier = "") {
        if (gameObject == nullptr) throw eng::ArgumentNullException("gameObject");
        return TryGet(static_cast<const eng::Object*>(gameObject), identifier);
    }
    static std::shared_ptr<T> TryGet(const eng::Object* obj, const std::string& identifier = "") {
        if (obj == nullptr) throw eng::ArgumentNullException("obj");
        for (const auto& contract : Contracts()) {
            if (contract->Target() == obj && contract->Identifier() == identifier) return contract;
        }
        return nullptr;
    }

    // Creates a T bound to `target` (identifier ""), initializes it and lists it. For a
    // target that already has its T, this is misuse: Get returns the existing one.
    static std::shared_ptr<T> CreateFor(eng::Object* target) {
        if (target == nullptr) throw eng::ArgumentNullException("target");
        if (TryGet(target)) {
            throw eng::InvalidOperationException("A " + eng::TypeName<T>() + " is already bound to '" +
                                                 target->Name() + "': use Get to obtain it instead of creating another");
        }
        auto contract = std::make_shared<T>();
        contract->SetTarget(target);
        contract->Initialize();
        Contracts().push_back(contract);
        return contract;
    }

    // A sibling contract of another type bound to the same target.
    template <class TSub>
    std::shared_ptr<TSub> GetSub(const std::string& identifier = "") const {
        return Contract<TSub>::Get(Target(), identifier);
    }

    // Leaves Contracts, then runs the base Dispose.
    void Dispose() override {
        auto& list = Contracts();
        std::shared_ptr<T> self;  // keeps this alive until the base Dispose has returned
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
        Contract<void>::Dispose();
    }

protected:
    Contract() {
        static_assert(std::is_base_of_v<Contract<T>, T>, "a contract class T must derive from Contract<T>");
    }
};

}  // namespace Corvane::Common
