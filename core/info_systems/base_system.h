#pragma once
// The classes game systems derive from: BaseSystem<> (no info types) to
// BaseSystem<T0, …, T4>. They seal the framework's hooks; a system overrides OnCreate(),
// OnSystemEnable(), OnSystemDisable(), OnInfoRegistered / OnInfoRemoved for each of its
// types and, with a marker interface (system_markers.h), the per-frame form of its arity:
//
//   class SQuizControl final : public BaseSystem<QuestionInfo> {
//   protected:
//       using BaseSystem::OnInfoRemoved;  // the framework's overload stays visible (clang warns)
//       eng::async::Task<> OnSystemEnable() override;
//       void OnInfoRegistered(QuestionInfo& info) override;
//       void OnInfoRemoved(QuestionInfo& info) override;
//   };
//
// Add systems with AddSystem<T>(object), which also checks the class for methods named
// like engine hooks (prohibited_methods.h).
#include <utility>

#include "core/info_systems/base_system_core.h"
#include "core/info_systems/info_list.h"
#include "core/info_systems/prohibited_methods.h"
#include "core/info_systems/system_markers.h"
#include "core/info_systems/typed_system_core.h"
#include "engine/scene_object.h"

namespace Corvane::Common::InfoSystems {

// A system of the info types Ts (one to five): the core of that arity with its hooks sealed.
template <class... Ts>
class BaseSystem : public SystemImplementation::BaseSystemCore<Ts...> {
    using Core = SystemImplementation::BaseSystemCore<Ts...>;

protected:
    void Awake() final { Core::Awake(); }
    void OnEnable() final { Core::OnEnable(); }
    void OnNewInfoAdded(const InfoPair& pair) final { Core::OnNewInfoAdded(pair); }
    void OnInfoRemoved(const InfoPair& pair) final { Core::OnInfoRemoved(pair); }
};

// A system without info types: enable routine, Initialized and per-frame calls only.
template <>
class BaseSystem<> : public SystemImplementation::BaseSystemCore<> {
    using Core = SystemImplementation::BaseSystemCore<>;

protected:
    void Awake() final { Core::Awake(); }
    void OnEnable() final { Core::OnEnable(); }
};

// Adds a system of class T to `object` (constructed with `args`), after checking T for
// methods named like engine hooks; the lifecycle then runs as for any component.
template <class T, class... Args>
T& AddSystem(eng::SceneObject& object, Args&&... args) {
    static_assert(std::is_base_of_v<SystemImplementation::BaseSystemCore<>, T>, "AddSystem adds systems");
    CheckSystemClass<T>();
    return object.AddComponent<T>(std::forward<Args>(args)...);
}

}  // namespace Corvane::Common::InfoSystems
