/*
 * Routes each call to the event stored under its code. An event is created with its first listener
 * and erased with its last, so a successful lookup is all Invoke and PrintListenersFor need to
 * know that somebody listens.
 */
#include "utils/broadcaster_event_collection.h"

#include "utils/nimbrel_log.h"

namespace Nimbrel::Utils {

void BroadcasterInternalEventCollection::AddListener(std::int32_t eventCode, BroadcasterListener listener) {
    if (auto it = m_Events.find(eventCode); it != m_Events.end()) {
        it->second.AddListener(std::move(listener));
    } else {
        m_Events.emplace(eventCode, BroadcasterInternalEvent(std::move(listener)));
    }
}

void BroadcasterInternalEventCollection::RemoveListener(std::int32_t eventCode, const BroadcasterListener& listener) {
    auto it = m_Events.find(eventCode);
    if (it == m_Events.end()) return;
    it->second.RemoveListener(listener);
    // This can destroy an event whose Invoke is still running, which works because that Invoke
    // iterates over its own copy of the list.
    if (it->second.IsEmpty()) m_Events.erase(it);
}

bool BroadcasterInternalEventCollection::Invoke(std::int32_t eventCode, const EventParams& args) {
    auto it = m_Events.find(eventCode);
    if (it == m_Events.end()) return false;
    // A listener may erase this entry or clear the map, so `it` must not be used after this call.
    it->second.Invoke(args);
    return true;
}

void BroadcasterInternalEventCollection::PrintListenersFor(std::int32_t eventCode) const {
    if (const auto* event = Find(eventCode)) {
        event->PrintListeners();
    } else {
        NimbrelLog::LogErrorFormat("No listeners for event with code {0}", eventCode);
    }
}

void BroadcasterInternalEventCollection::Clear() {
    for (auto& [code, event] : m_Events) event.RemoveAllListeners();
    m_Events.clear();
}

const BroadcasterInternalEvent* BroadcasterInternalEventCollection::Find(std::int32_t eventCode) const {
    const auto it = m_Events.find(eventCode);
    return it == m_Events.end() ? nullptr : &it->second;
}

}  // namespace Nimbrel::Utils
