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
    struct Due {
        double moment;
        double pass;
        const AnimationEvent* event;
    };
    std::vector<Due> due;
    for (const auto& event : events) {
        if (!definition.loop || length <= 0) {
            if (inWindow(event.time)) due.push_back({event.time, 0, &event});
            continue;
        }
        // The first pass k whose moment can lie in the window, then every later one up to `to`.
        double k = std::max(0.0, std::floor((from - event.time) / length));
        for (double moment = event.time + k * length; moment <= to; moment = event.time + (++k) * length) {
            if (inWindow(moment)) due.push_back({moment, k, &event});
        }
    }
    // At one moment the end of a pass comes before the start of the next; events of one
    // pass at one moment keep the controller's order (stable).
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.moment != b.moment ? a.moment < b.moment : a.pass < b.pass;
    });
    for (const Due& d : due) passed.push_back(d.event);
}

}  // namespace eng::detail
