#pragma once
// What the event bus offers its users (IBroadcaster), so they can be given another bus.
#include <cstdint>

#include "utils/broadcaster_listener.h"
#include "utils/event_params.h"

namespace eng {
class Component;
class SceneObject;
}  // namespace eng

namespace Nimbrel::Utils {

// An event bus keyed by integer codes, with a default collection of listeners and one per
// scene object. Misuse is logged and ignored; only a listener's own exception reaches the
// caller of an Invoke.
class IBroadcaster {
public:
    virtual ~IBroadcaster() = default;

    // AddListener(eventCode, listener) when `isSubscribe`, else RemoveListener(eventCode, listener).
    virtual void SetListener(bool isSubscribe, std::int32_t eventCode, BroadcasterListener listener) = 0;
    // Registers `listener` for `eventCode` in the default collection.
    virtual void AddListener(std::int32_t eventCode, BroadcasterListener listener) = 0;
    // Registers `listener` for `eventCode` under `target`; an absent target is logged.
    virtual void AddListener(const eng::SceneObject* target, std::int32_t eventCode, BroadcasterListener listener) = 0;
    // Removes the last-added equal listener of `eventCode` from the default collection.
    virtual void RemoveListener(std::int32_t eventCode, const BroadcasterListener& listener) = 0;
    // The same under `target`; an absent target is logged.
    virtual void RemoveListener(const eng::SceneObject* target, std::int32_t eventCode,
                                const BroadcasterListener& listener) = 0;
    // Calls the default listeners of `eventCode`; a code without listeners does nothing.
    virtual void Invoke(std::int32_t eventCode, const EventParams& args = EventParams()) = 0;
    // Calls the listeners `target` registered for `eventCode` (never the default ones);
    // with `requireReceiver`, finding none is logged.
    virtual void Invoke(const eng::SceneObject* target, std::int32_t eventCode, bool requireReceiver,
                        const EventParams& args = EventParams()) = 0;
    // The same for the scene object that carries `component`.
    virtual void Invoke(const eng::Component* component, std::int32_t eventCode, bool requireReceiver,
                        const EventParams& args = EventParams()) = 0;
    // Drops every listener of every collection.
    virtual void ClearAndRemoveAllListeners() = 0;
    // Diagnostics: logs the default listeners of `eventCode`, one line each, or that it has none.
    virtual void PrintListenersFor(std::int32_t eventCode) const = 0;
};

}  // namespace Nimbrel::Utils
