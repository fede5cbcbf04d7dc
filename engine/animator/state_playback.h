#pragma once
// Inside the animator: where one state's playback is, and which of its clip's events a
// step of time passes. Game code reads this through AnimatorStateInfo.
#include <vector>

#include "engine/animator/animation_event.h"
#include "engine/animator/animator_controller.h"

namespace eng::detail {

// One playback of a state since it was entered.
struct StatePlayback {
    int state = -1;
    double time = 0;     // seconds of state time since entry, not wrapped at loops
    bool fresh = false;  // entered at time 0 and not yet advanced: events at 0 are still due

    // Entered at `normalizedTime` (0: from the start, with its events at time 0).
    static StatePlayback Enter(const AnimatorControllerState& definition, int index, float normalizedTime);

    // Time over the clip's length (a zero-length clip counts 1 once it has advanced).
    float NormalizedTime(const AnimatorControllerState& definition) const;
    // The clip time its pose is taken at: wrapped for a loop, held at the end otherwise.
    float SampleTime(const AnimatorControllerState& definition) const;
    // Moves `seconds` of animator time on (× the state's speed) and appends to `passed`
    // every event of `events` whose moment the step reaches, once per pass through it
    // (several per event when one step spans several loops), in time order.
    void Advance(const AnimatorControllerState& definition, double seconds, const std::vector<AnimationEvent>& events,
                 std::vector<const AnimationEvent*>& passed);
};

}  // namespace eng::detail
