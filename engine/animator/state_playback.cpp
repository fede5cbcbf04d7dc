#include "engine/animator/state_playback.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng::detail {

StatePlayback StatePlayback::Enter(const AnimatorControllerState& definition, int index, float normalizedTime) {
    StatePlayback out;
    out.state = index;
    out.time = std::max(0.0f, normalizedTime) * definition.clip->Length();
    out.fresh = out.time == 0;
    return out;
}

float StatePlayback::NormalizedTime(const AnimatorControllerState& definition) const {
    const double length = definition.clip->Length();
    if (length <= 0) return fresh ? 0.0f : 1.0f;
    return static_cast<float>(time / length);
}

float StatePlayback::SampleTime(const AnimatorControllerState& definition) const {
    const double length = definition.clip->Length();
    if (length <= 0) return 0;
    if (!definition.loop) return static_cast<float>(std::min(time, length));
    return static_cast<float>(std::fmod(time, length));
}

void StatePlayback::Advance(const AnimatorControllerState& definition, double seconds,
                            const std::vector<AnimationEvent>& events, std::vector<const AnimationEvent*>& passed) {
    const double from = time;
    const double to = time + seconds * definition.speed;
    const bool includeFrom = fresh;
    time = to;
    fresh = false;
    if (events.empty()) return;
    const double length = definition.clip->Length();
    // Absolute moments (event time + k passes) in (from, to], or [from, to] right after entry.
    auto inWindow = [&](double moment) { return (includeFrom ? moment >= from : moment > from) && moment <= to; };
    std::vector<std::pair<double, const AnimationEvent*>> due;
    for (const auto& event : events) {
        if (!definition.loop || length <= 0) {
            if (inWindow(event.time)) due.emplace_back(event.time, &event);
            continue;
        }
        // The first pass k whose moment can lie in the window, then every later one up to `to`.
        double k = std::max(0.0, std::floor((from - event.time) / length));
        for (double moment = event.time + k * length; moment <= to; moment = event.time + (++k) * length) {
            if (inWindow(moment)) due.emplace_back(moment, &event);
        }
    }
    // Stable: events at one moment keep the controller's order.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [moment, event] : due) passed.push_back(event);
}

}  // namespace eng::detail
