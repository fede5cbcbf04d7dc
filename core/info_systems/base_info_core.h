#pragma once
// The typed info: lists itself in the registry under T while it is enabled.
//
// Lifecycle (the framework's hooks; BaseInfo<T> seals them):
//   construction  the class check (prohibited_methods.h);
//   Awake         take the registry, then OnCreate();
//   OnEnable      start OnInfoEnable(); once it has completed (at once if it awaits
//                 nothing) the info is added to the registry. The routine is held in
//                 LifetimeDisposables, so an info disabled before then is never added;
//   OnDisable     clear LifetimeDisposables, then leave the registry (if it was listed);
//   Start, OnDestroy  nothing.
// Disabling and enabling again removes the info and adds it at the end of its list.
#include <optional>
#include <string>
#include <type_traits>

#include "core/info_systems/info_core.h"
#include "core/info_systems/info_list.h"
#include "core/info_systems/infos.h"
#include "core/info_systems/prohibited_methods.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/exceptions.h"
#include "engine/object.h"
#include "engine/type_name.h"

namespace Corvane::Common::InfoSystems::InfoImplementation {

// T is the concrete info class itself: `class PlayerInfo : public BaseInfo<PlayerInfo>`.
template <class T>
class BaseInfoCore : public BaseInfoCore<> {
public:
    // The registry's live list for T. Throws InvalidOperationException when the registry
    // is gone (the engine is shutting down).
    static InfoList<T> GetAllInfos() {
        auto* registry = SystemImplementation::Infos::Instance();
        if (registry == nullptr) {
            throw eng::InvalidOperationException("GetAllInfos<" + eng::TypeName<T>() +
                                                 ">: the info registry is already destroyed (shutting down)");
        }
        return registry->GetInfosOfType<T>();
    }

    bool IsInRegistry() const override { return _nodeInContainer.has_value(); }

protected:
    BaseInfoCore() { CheckInfoClass<T>(); }

    void Awake() override {
        infos = SystemImplementation::Infos::Instance();
        OnCreate();
    }
    void Start() override {}
    void OnEnable() override {
        static const std::string routineName = eng::TypeName<T>() + ".OnInfoEnable";  // demangling is dear
        LifetimeDisposables.Add(eng::async::StartRoutine(EnableRoutine(), routineName));
    }
    void OnDisable() override {
        LifetimeDisposables.Clear();
        if (auto* registry = infos.Get()) registry->RemoveInfo<T>(Self(), _nodeInContainer);
    }
    void OnDestroy() override {}

    // Asynchronous set-up before the info becomes visible to systems (await contracts here).
    virtual eng::async::Task<> OnInfoEnable() { return eng::async::CompletedTask(); }
    // One-time set-up, from Awake.
    virtual void OnCreate() {}

    // The registry; null when the info was created during shutdown. Weak, because the
    // registry may go first when the engine shuts down.
    eng::WeakRef<SystemImplementation::Infos> infos;
    // Set while the info is listed.
    std::optional<InfoNode> _nodeInContainer;

private:
    T& Self() {
        static_assert(std::is_base_of_v<BaseInfoCore<T>, T>,
                      "BaseInfoCore<T> needs T to be the info class itself: class MyInfo : public BaseInfo<MyInfo>");
        return static_cast<T&>(*this);
    }
    eng::async::Task<> EnableRoutine() {
        co_await OnInfoEnable();
        if (auto* registry = infos.Get()) registry->AddInfo<T>(Self(), _nodeInContainer);
    }
};

}  // namespace Corvane::Common::InfoSystems::InfoImplementation
