/*
 * Runs a system's enable cycles around one flag, which is reset on enable and set once the
 * asynchronous start completes. The flag gates the per-frame calls and releases the actions queued
 * through WhenInitialized. LifetimeDisposables holds both the start routine and those waits, so
 * clearing it on disable cancels whatever is still pending.
 */
#include "core/info_systems/base_system_core.h"

#include <typeinfo>

#include "core/info_systems/system_markers.h"
#include "engine/async/routine.h"
#include "engine/rx/disposable.h"
#include "engine/type_name.h"

namespace Corvane::Common::InfoSystems::SystemImplementation {

void BaseSystemCore<>::Awake() {
    _withUpdate = dynamic_cast<ISystemWithUpdate*>(this) != nullptr;
    if (_withUpdate) SubscribeUpdate();
    _withFixedUpdate = dynamic_cast<ISystemWithFixedUpdate*>(this) != nullptr;
    if (_withFixedUpdate) SubscribeFixedUpdate();
    _withLateUpdate = dynamic_cast<ISystemWithLateUpdate*>(this) != nullptr;
    if (_withLateUpdate) SubscribeLateUpdate();
    OnCreate();
}

void BaseSystemCore<>::OnEnable() {
    // Must precede StartRoutine: a start that awaits nothing can set the flag to true before that
    // call returns.
    _initialized.SetValue(false);
    // Held in the bag: a routine from an enable cycle that has ended must not initialize
    // the next one (or a destroyed system).
    LifetimeDisposables.Add(
        eng::async::StartRoutine(EnableRoutine(), eng::TypeName(typeid(*this)) + ".OnSystemEnable"));
}

eng::async::Task<> BaseSystemCore<>::EnableRoutine() {
    co_await OnSystemEnable();
    _initialized.SetValue(true);
}

void BaseSystemCore<>::OnDisable() {
    // Goes first so the hook still finds its subscriptions alive; Deliver logs an exception, so
    // the bag is cleared regardless.
    Deliver([this] { OnSystemDisable(); });
    LifetimeDisposables.Clear();
}

void BaseSystemCore<>::OnDestroy() { UpdatableBehaviour::OnDestroy(); }

void BaseSystemCore<>::OnProviderUpdate(float dt) {
    if (Initialized()) OnUpdate(dt);
}
void BaseSystemCore<>::OnProviderFixedUpdate() {
    if (Initialized()) OnFixedUpdate();
}
void BaseSystemCore<>::OnProviderLateUpdate() {
    if (Initialized()) OnLateUpdate();
}

void BaseSystemCore<>::WhenInitialized(eng::rx::DisposableBag& holder, std::function<void()> action) {
    auto wait = std::make_shared<eng::rx::SingleAssignmentDisposable>();
    wait->Set(_initialized.SubscribeChanges([wait, action = std::move(action)](const bool& initialized) {
        if (!initialized || wait->IsDisposed()) return;
        // Disposing first keeps the action from running twice if it changes the flag itself.
        wait->Dispose();
        action();
    }));
    eng::rx::Disposable handle(wait);
    holder.Add(handle);
    LifetimeDisposables.Add(handle);
}

}  // namespace Corvane::Common::InfoSystems::SystemImplementation
