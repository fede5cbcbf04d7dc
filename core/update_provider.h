#pragma once
// The one persistent behaviour that receives the engine's per-frame callbacks and fans
// them out to subscribed handlers, so subscribers need no per-frame callback of their own.
//
// Lifecycle: created by the first `Instance()` request on a scene object "UpdateProvider"
// that survives scene loads; lives until it is destroyed (at the latest when the engine
// shuts down). From its destruction on `IsAlive()` is false, and a later `Instance()`
// creates a new provider.
#include "core/update_handler.h"
#include "core/update_handler_list.h"
#include "engine/component.h"
#include "engine/object.h"

namespace Corvane::Common {

// Fans the engine's frame, physics-step and after-updates callbacks out to handler lists.
class UpdateProvider final : public eng::Behaviour {
public:
    using FrameHandler = UpdateHandler<float>;
    using StepHandler = UpdateHandler<>;

    // Each frame, with the frame's game delta time in seconds.
    UpdateHandlerList<float> OnUpdate;
    // Each physics step.
    UpdateHandlerList<> OnFixedUpdate;
    // After all updates of the frame.
    UpdateHandlerList<> OnLateUpdate;

    // The provider, created on first use. A provider placed by hand is adopted with the
    // error "Dont create UpdateProvider manually". Needs a running engine.
    static UpdateProvider& Instance();
    // False when there is no provider or it has been destroyed; never creates one.
    static bool IsAlive();
    // The provider while `IsAlive()`, else null; never creates one (for unsubscribing).
    static UpdateProvider* TryInstance();

    // Append unless an equal handler (same target, same operation) is already listed.
    void SubscribeUpdate(const FrameHandler& handler);
    void SubscribeFixedUpdate(const StepHandler& handler);
    void SubscribeLateUpdate(const StepHandler& handler);
    // Remove the equal handler; an absent one is ignored.
    void UnSubscribeUpdate(const FrameHandler& handler);
    void UnSubscribeFixedUpdate(const StepHandler& handler);
    void UnSubscribeLateUpdate(const StepHandler& handler);

protected:
    // A handler that throws ends that dispatch (later handlers wait for the next one);
    // the engine's guard around every hook logs the exception and the frame goes on.
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool _alive = false;
    static eng::WeakRef<UpdateProvider> _curMgr;
};

}  // namespace Corvane::Common
