#pragma once
// One animated value over time: keys of (time, value) joined by cubic segments whose
// slopes at the keys are the keys' tangents; a key without tangents joins its
// neighbours by straight lines.
#include <optional>
#include <vector>

namespace eng {

// A key of a curve: the value at a time in seconds from the curve's start, and optionally
// the slope (value per second) on which the curve arrives at it and leaves it.
struct Keyframe {
    float time = 0;
    float value = 0;
    // Unset: the slope of the straight line to the neighbouring key on that side.
    std::optional<float> inTangent = std::nullopt;
    std::optional<float> outTangent = std::nullopt;
    bool operator==(const Keyframe&) const = default;
};

// Keys in strictly ascending time order. Before the first key the curve holds the first
// value, after the last key the last value; between two keys it is the cubic Hermite
// segment through both values with the first key's out-tangent and the second's
// in-tangent, which with both unset is the straight line.
class AnimationCurve {
public:
    // Throws std::invalid_argument when `keys` is empty, a time, value or tangent is not
    // finite, or the times are not strictly ascending (the message names the key to fix).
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
