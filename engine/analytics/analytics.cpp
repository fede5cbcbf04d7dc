/*
 * Keeps the log as a deque: new events join at the back and the oldest leave from the front once
 * the capacity is reached. Event times come from one clock chosen at construction.
 */
#include "engine/analytics/analytics.h"

#include <algorithm>
#include <stdexcept>

#include "engine/steady_clock.h"

namespace eng {

Analytics::Analytics(AnalyticsOptions options) : _options(std::move(options)) {
    if (_options.capacity == 0) {
        throw std::invalid_argument("AnalyticsOptions.capacity: 0 keeps nothing; use at least 1 (default 256)");
    }
    _clock = _options.clock ? _options.clock : SteadyClockFromNow();
}

Analytics::~Analytics() = default;

Analytics& Analytics::Current() {
    return CurrentInstance<Analytics>::Get("No analytics service exists: create an eng::Analytics at start-up first");
}

Analytics* Analytics::TryCurrent() { return CurrentInstance<Analytics>::TryGet(); }

bool Analytics::Record(std::string_view name, std::int32_t value) {
    // Checked before the initialized test, so an empty name throws even while recording is off.
    if (name.empty()) throw std::invalid_argument("Analytics::Record name: empty; name the event, like \"Level_win\"");
    if (!_initialized) return false;
    // With capacity 256 the 257th event pushes out the first. The constructor's refusal of 0
    // guarantees there is a front to drop here.
    if (_events.size() == _options.capacity) _events.pop_front();
    _events.push_back({std::string(name), value, _clock()});
    return true;
}

std::size_t Analytics::Count(std::string_view name) const {
    return static_cast<std::size_t>(
        std::count_if(_events.begin(), _events.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

}  // namespace eng
