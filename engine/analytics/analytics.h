#pragma once
// The game's analytics: events kept in a bounded log on this machine, for the tests and
// the developer panel to read. Nothing is sent anywhere.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/current_instance.h"

namespace eng {

// One recorded event: its name, its one value (a level number) and when it came.
struct AnalyticsEvent {
    std::string name;
    std::int32_t value = 0;
    double time = 0;  // seconds on the service's clock
};

struct AnalyticsOptions {
    // Events kept; older ones are dropped (at least 1).
    std::size_t capacity = 256;
    // Seconds for event times; empty means a steady clock started with the service.
    std::function<double()> clock;
};

// Records nothing until Initialize() (the game does it once its flow has started), so
// events of a start-up that never finished are not counted. The newest service alive is
// the current one. Main thread only.
class Analytics {
public:
    // Throws std::invalid_argument when capacity is 0.
    explicit Analytics(AnalyticsOptions options = {});
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // The newest service alive; throws InvalidOperationException when there is none.
    static Analytics& Current();
    static Analytics* TryCurrent();

    // Starts recording; a second call changes nothing.
    void Initialize() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

    // Keeps the event `name` with `value` once initialized; before that drops it and
    // returns false. Throws std::invalid_argument for an empty name.
    bool Record(std::string_view name, std::int32_t value);

    // The newest events, oldest first.
    const std::deque<AnalyticsEvent>& Events() const { return _events; }
    // How many of the kept events are named `name`.
    std::size_t Count(std::string_view name) const;
    // Forgets the kept events (the developer panel's clear).
    void Clear() { _events.clear(); }

private:
    AnalyticsOptions _options;
    std::function<double()> _clock;
    bool _initialized = false;
    std::deque<AnalyticsEvent> _events;
    CurrentInstance<Analytics> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace eng
