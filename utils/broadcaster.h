#pragma once
// The process-wide event bus: listeners keyed by integer event codes, by default or under a
// scene object (broadcaster_interface.h has the operations).
#include <cstdint>
#include <map>

#include "utils/broadcaster_event_collection.h"
#include "utils/broadcaster_interface.h"
#include "utils/broadcaster_internal_event.h"
#include "utils/broadcaster_listener.h"
#include "utils/event_params.h"

namespace Nimbrel::Utils {

// The game reaches the one bus through Instance(); other buses are for tests and tools.
// Per-object collections are keyed by the object's instance id and outlive the object: its
// entries stay until its owner removes them or everything is cleared, and invoking on a
// destroyed object is refused ("Target game object is null"). An object counts as absent
// when the pointer is null or the object is being destroyed; pass a WeakRef's Get() for
// objects that may already be freed. Main thread only.
class Broadcaster final : public IBroadcaster {
public:
    using Listener = BroadcasterListener;
    using InternalEvent = BroadcasterInternalEvent;
    using InternalEventCollection = BroadcasterInternalEventCollection;

    Broadcaster() = default;
    Broadcaster(const Broadcaster&) = delete;
    Broadcaster& operator=(const Broadcaster&) = delete;

    // The single bus, created on first access and never destroyed (so listeners that go
    // away during process exit still find it).
    static Broadcaster& Instance();

    void SetListener(bool isSubscribe, std::int32_t eventCode, BroadcasterListener listener) override;
    void AddListener(std::int32_t eventCode, BroadcasterListener listener) override;
    void AddListener(const eng::SceneObject* target, std::int32_t eventCode, BroadcasterListener listener) override;
    void RemoveListener(std::int32_t eventCode, const BroadcasterListener& listener) override;
    void RemoveListener(const eng::SceneObject* target, std::int32_t eventCode,
                        const BroadcasterListener& listener) override;
    void Invoke(std::int32_t eventCode, const EventParams& args = EventParams()) override;
    void Invoke(const eng::SceneObject* target, std::int32_t eventCode, bool requireReceiver,
                const EventParams& args = EventParams()) override;
    void Invoke(const eng::Component* component, std::int32_t eventCode, bool requireReceiver,
                const EventParams& args = EventParams()) override;
    void ClearAndRemoveAllListeners() override;
    void PrintListenersFor(std::int32_t eventCode) const override;

    // Inspection (diagnostics, tests): the default collection, and the collection registered
    // under the object with `instanceId`, or null.
    const InternalEventCollection& DefaultEvents() const { return m_DefaultEventCollection; }
    const InternalEventCollection* ObjectEvents(std::int32_t instanceId) const;

private:
    InternalEventCollection m_DefaultEventCollection;
    std::map<std::int32_t, InternalEventCollection> m_ObjectEventCollection;
};

}  // namespace Nimbrel::Utils
