#pragma once
// The untyped system core: the enable routine, `Initialized`, the per-frame calls and the
// held-back deliveries every system arity shares.
//
// Lifecycle:
//   Awake      subscribe to the provider for each marker interface (update, physics
//              step, after-updates), then OnCreate(); typed systems then take the registry;
//   OnEnable   Initialized = false; start the enable routine (await OnSystemEnable(),
//              then Initialized = true); typed systems then deliver infos (typed_system_core.h);
//   OnDisable  OnSystemDisable(), then clear LifetimeDisposables: the registry
//              subscriptions, the enable routine if still running, deliveries still
//              waiting for Initialized, and whatever the system added. Initialized keeps
//              its value;
//   OnDestroy  unsubscribe from the provider.
// Per-frame calls reach a system from creation to destruction, but only with a marker
// interface and only while Initialized (so also while disabled after a completed start).
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "core/info_systems/info_list.h"
#include "core/info_systems/infos.h"
#include "core/updatable_behaviour.h"
#include "engine/async/task.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/rx/composite_disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"

namespace Corvane::Common::InfoSystems::SystemImplementation {

template <class... Ts>
class BaseSystemCore;

// The system without info types' core, and the root of every typed core.
template <>
class BaseSystemCore<> : public UpdatableBehaviour {
public:
    // Cleared when the system is disabled; systems put their own subscriptions here too.
    eng::rx::DisposableBag LifetimeDisposables;

    // Whether OnSystemEnable() of the current enable cycle has completed.
    bool Initialized() const { return _initialized.Value(); }
    // The same as a stream: the current value at once, then every change.
    eng::rx::Observable<bool> ObserveInitialized() { return _initialized.AsObservable(); }

protected:
    BaseSystemCore() = default;

    void Awake() override;
    void OnEnable() override;
    void Start() final {}
    void Update() final {}
    void FixedUpdate() final {}
    void OnDisable() final;
    void OnDestroy() final;

    void OnProviderUpdate(float dt) override;
    void OnProviderFixedUpdate() override;
    void OnProviderLateUpdate() override;

    // Asynchronous start (await contracts, subscribe). Infos are held back until it completes.
    virtual eng::async::Task<> OnSystemEnable() { return eng::async::CompletedTask(); }
    // One-time set-up, from Awake, before the typed lists are reachable.
    virtual void OnCreate() {}
    virtual void OnSystemDisable() {}
    // Per-frame calls of a system without info types (typed systems get list-taking ones).
    virtual void OnUpdate(float /*dt*/) {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}

    // The root of the typed cores' overloads: each arity overrides the pair operations
    // (the arity below, then its own type) and brings these names into scope so its
    // per-type overloads hide none of the ones below. No types here, nothing to deliver.
    virtual void OnNewInfoAdded(const InfoPair& /*pair*/) {}
    virtual void OnInfoRemoved(const InfoPair& /*pair*/) {}
    void OnInfoRegistered() = delete;

    // Runs `action` once Initialized turns true in this enable cycle. The wait is held in
    // `holder` (an info's bag: dropped when that info goes) and in LifetimeDisposables
    // (dropped when this cycle ends). Waits are served in the order they were set up.
    void WhenInitialized(eng::rx::DisposableBag& holder, std::function<void()> action);

    // Calls a hook of the concrete system; an exception is logged and the caller goes on,
    // so one failing delivery neither loses the others nor breaks the enable hook.
    template <class F>
    void Deliver(F&& hook) {
        eng::LogIfThrows(std::forward<F>(hook), this, "a system's info callback");
    }

    // Set by the typed cores' Awake; weak because the registry may go first at shutdown.
    eng::WeakRef<Infos> _infosContainer;

private:
    eng::async::Task<> EnableRoutine();

    eng::rx::ReactiveProperty<bool> _initialized{false};
    bool _withUpdate = false;
    bool _withFixedUpdate = false;
    bool _withLateUpdate = false;
};

}  // namespace Corvane::Common::InfoSystems::SystemImplementation
