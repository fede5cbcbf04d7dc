#pragma once
// One collection of the broadcaster's listeners, keyed by event code: the default
// collection, or the one of a scene object.
#include <cstdint>
#include <map>

#include "utils/broadcaster_internal_event.h"
#include "utils/broadcaster_listener.h"
#include "utils/event_params.h"

namespace Nimbrel::Utils {

// Event code → listeners (Broadcaster::InternalEventCollection). A code has an entry only
// while it has listeners. Enumerates as (code, event) pairs, in code order.
class BroadcasterInternalEventCollection {
public:
    using Events = std::map<std::int32_t, BroadcasterInternalEvent>;

    // Appends `listener` to the code's entry, making the entry when there is none.
    void AddListener(std::int32_t eventCode, BroadcasterListener listener);
    // Removes the last-added listener equal to `listener` from the code's entry, and the
    // entry when that was its last listener. An absent code does nothing.
    void RemoveListener(std::int32_t eventCode, const BroadcasterListener& listener);
    // Calls the code's listeners (BroadcasterInternalEvent::Invoke); returns whether the code
    // had an entry. Listeners may change this collection, even clear it, while it runs.
    bool Invoke(std::int32_t eventCode, const EventParams& args);
    // Logs the code's listeners, or "No listeners for event with code {code}".
    void PrintListenersFor(std::int32_t eventCode) const;
    // Empties every entry's list, then drops all entries.
    void Clear();

    bool IsEmpty() const { return m_Events.empty(); }
    // The code's entry, or null.
    const BroadcasterInternalEvent* Find(std::int32_t eventCode) const;
    Events::const_iterator begin() const { return m_Events.begin(); }
    Events::const_iterator end() const { return m_Events.end(); }

private:
    Events m_Events;
};

}  // namespace Nimbrel::Utils
