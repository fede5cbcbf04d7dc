#pragma once
// The listeners of one event code in one collection of the broadcaster.
#include <cstddef>
#include <vector>

#include "utils/broadcaster_listener.h"
#include "utils/event_params.h"

namespace Nimbrel::Utils {

// An ordered list of listeners (Broadcaster::InternalEvent). The same listener may be in it
// more than once and is then called once per addition.
class BroadcasterInternalEvent {
public:
    BroadcasterInternalEvent() = default;
    explicit BroadcasterInternalEvent(BroadcasterListener first) { m_Event.push_back(std::move(first)); }

    std::size_t ListenerCount() const { return m_Event.size(); }
    bool IsEmpty() const { return ListenerCount() == 0; }
    // The listeners in the order they were added.
    const std::vector<BroadcasterListener>& Listeners() const { return m_Event; }

    // Appends `callback`.
    void AddListener(BroadcasterListener callback) { m_Event.push_back(std::move(callback)); }
    // Removes the last-added listener equal to `callback`; nothing when none is.
    void RemoveListener(const BroadcasterListener& callback);
    void RemoveAllListeners() { m_Event.clear(); }
    // Calls the listeners as they are when the call starts, in order, each with its own copy
    // of `args`. Listeners added or removed meanwhile count from the next call, and this
    // object may be gone by the time a listener returns (a listener removed the last
    // listener of its code), so nothing here touches it after taking the list. A listener's
    // exception ends the call and reaches the caller.
    void Invoke(const EventParams& args) const;
    // Logs one error line "{owner type}.{operation}" per listener, in order.
    void PrintListeners() const;

private:
    std::vector<BroadcasterListener> m_Event;
};

}  // namespace Nimbrel::Utils
