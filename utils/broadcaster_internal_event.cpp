/*
 * Keeps one code's listeners in order and calls them from a copy.
 */
#include "utils/broadcaster_internal_event.h"

#include <algorithm>

#include "utils/nimbrel_log.h"

namespace Nimbrel::Utils {

void BroadcasterInternalEvent::RemoveListener(const BroadcasterListener& callback) {
    const auto last = std::find(m_Event.rbegin(), m_Event.rend(), callback);
    // base() points one element past the reverse iterator's own, hence the std::next: with A, B,
    // A, removing A leaves A, B.
    if (last != m_Event.rend()) m_Event.erase(std::next(last).base());
}

void BroadcasterInternalEvent::Invoke(const EventParams& args) const {
    const std::vector<BroadcasterListener> listeners = m_Event;
    for (const auto& listener : listeners) listener(args);
}

void BroadcasterInternalEvent::PrintListeners() const {
    for (const auto& listener : m_Event) {
        NimbrelLog::LogError(listener.OwnerTypeName() + "." + listener.OperationName());
    }
}

}  // namespace Nimbrel::Utils
