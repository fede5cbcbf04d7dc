#pragma once
// A behaviour that is called by the update provider instead of by the engine directly.
#include "engine/component.h"

namespace Corvane::Common {

// Subscribes its own OnProvider… operations to the provider on request; when it is
// destroyed it unsubscribes from all three lists.
class UpdatableBehaviour : public eng::Behaviour {
public:
    // Subscribe to `UpdateProvider::Instance()`, creating the provider if needed. Twice is once.
    void SubscribeUpdate();
    void SubscribeFixedUpdate();
    void SubscribeLateUpdate();
    // Only while a provider is alive: none is created just to unsubscribe, so these are
    // safe while the engine shuts down.
    void UnsubscribeUpdate();
    void UnsubscribeFixedUpdate();
    void UnsubscribeLateUpdate();

protected:
    // Each frame with the frame's delta time / each physics step / after all updates,
    // while subscribed to the matching list.
    virtual void OnProviderUpdate(float dt) = 0;
    virtual void OnProviderFixedUpdate() = 0;
    virtual void OnProviderLateUpdate() = 0;
    // Unsubscribes from all three lists; subclasses that extend it call this one.
    void OnDestroy() override;
};

}  // namespace Corvane::Common
