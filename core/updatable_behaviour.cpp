/*
 * Connects a behaviour's three provider operations to the matching lists of the update provider.
 * No handler is stored: subscribing and unsubscribing each build one from the same object and
 * method, and the two compare equal, so the second finds the first.
 */
#include "core/updatable_behaviour.h"

#include "core/update_provider.h"

namespace Corvane::Common {

namespace {
// The method is named through UpdatableBehaviour, not the subclass, yet the call still reaches the
// subclass's override.
UpdateHandler<float> FrameHandlerOf(UpdatableBehaviour* self, void (UpdatableBehaviour::*method)(float)) {
    return {self, method};
}
UpdateHandler<> StepHandlerOf(UpdatableBehaviour* self, void (UpdatableBehaviour::*method)()) {
    return {self, method};
}
}  // namespace

void UpdatableBehaviour::SubscribeUpdate() {
    UpdateProvider::Instance().SubscribeUpdate(FrameHandlerOf(this, &UpdatableBehaviour::OnProviderUpdate));
}
void UpdatableBehaviour::SubscribeFixedUpdate() {
    UpdateProvider::Instance().SubscribeFixedUpdate(StepHandlerOf(this, &UpdatableBehaviour::OnProviderFixedUpdate));
}
void UpdatableBehaviour::SubscribeLateUpdate() {
    UpdateProvider::Instance().SubscribeLateUpdate(StepHandlerOf(this, &UpdatableBehaviour::OnProviderLateUpdate));
}

void UpdatableBehaviour::UnsubscribeUpdate() {
    if (auto* provider = UpdateProvider::TryInstance())
        provider->UnSubscribeUpdate(FrameHandlerOf(this, &UpdatableBehaviour::OnProviderUpdate));
}
void UpdatableBehaviour::UnsubscribeFixedUpdate() {
    if (auto* provider = UpdateProvider::TryInstance())
        provider->UnSubscribeFixedUpdate(StepHandlerOf(this, &UpdatableBehaviour::OnProviderFixedUpdate));
}
void UpdatableBehaviour::UnsubscribeLateUpdate() {
    if (auto* provider = UpdateProvider::TryInstance())
        provider->UnSubscribeLateUpdate(StepHandlerOf(this, &UpdatableBehaviour::OnProviderLateUpdate));
}

// Handlers hold a bare pointer to this behaviour, so none may stay in a list after it. Leaving a
// list it never joined changes nothing.
void UpdatableBehaviour::OnDestroy() {
    UnsubscribeUpdate();
    UnsubscribeFixedUpdate();
    UnsubscribeLateUpdate();
}

}  // namespace Corvane::Common
