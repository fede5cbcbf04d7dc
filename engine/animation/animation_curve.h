#pragma once
// One animated value over time: keys of (time, value) joined by straight lines.
#include <vector>

namespace eng {

// A key of a curve: the value at a time in seconds from the clip's start.
struct Keyframe {
    float time = 0;
    float value = 0;
    bool operator==(const Keyframe&) const = default;
};

// Keys in strictly ascending time order. Before the first key the curve holds the first
// value, after the last key the last value; in between it interpolates linearly.
class AnimationCurve {
public:
    // Throws std::invalid_argument when `keys` is empty, a time or value is not finite, or
    // the times are not strictly ascending (the message names the key to fix).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The keys, in time order.
    const std::vector<Keyframe>& Keys() const { return _keys; }
    // The time of the last key.
    float EndTime() const { return _keys.back().time; }
    // The value at `time` seconds.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace eng
