#pragma once
// How an animator moves from one state to another: when, and how softly.
#include <optional>
#include <vector>

namespace eng {

// Trigger: the trigger is set. Equals / NotEquals: a bool (threshold 0 or 1) or int
// parameter compared with the threshold. Greater / Less: a float or int parameter
// strictly above / below it.
enum class ConditionMode { Trigger, Equals, NotEquals, Greater, Less };

// One test of a parameter, by its index in the controller's parameters.
struct AnimatorCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::Trigger;
    double threshold = 0;
};

// Fires when every condition holds and, with an exit time, once the current state's
// normalized time has reached it (1: the end of the first pass; 2.5: half way through
// the third). The destination then fades in over `fade` seconds of animator time
// (0: it takes over at once). The triggers it tests are reset when it fires.
struct AnimatorTransition {
    int destination = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    float fade = 0;
    // Any-state transitions only: whether it may fire while its destination is the
    // state playing (or fading in), which would restart it.
    bool canTransitionToSelf = false;
};

}  // namespace eng
