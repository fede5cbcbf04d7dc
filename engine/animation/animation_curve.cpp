#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    if (_keys.empty()) throw std::invalid_argument("An animation curve needs at least one key");
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        const Keyframe& key = _keys[i];
        const bool tangentsFinite = (!key.inTangent || std::isfinite(*key.inTangent)) &&
                                    (!key.outTangent || std::isfinite(*key.outTangent));
        if (!std::isfinite(key.time) || !std::isfinite(key.value) || !tangentsFinite) {
            throw std::invalid_argument("Key " + std::to_string(i) + " of an animation curve is not a finite number");
        }
        if (i > 0 && !(_keys[i].time > _keys[i - 1].time)) {
            throw std::invalid_argument("Key " + std::to_string(i) + " of an animation curve (at " +
                                        std::to_string(_keys[i].time) + " s) does not come after key " +
                                        std::to_string(i - 1) + " (at " + std::to_string(_keys[i - 1].time) +
                                        " s): give the keys in strictly ascending time order");
        }
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (!(time > _keys.front().time)) return _keys.front().value;  // NaN lands here too
    if (time >= _keys.back().time) return _keys.back().value;
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    auto previous = next - 1;
    const float span = next->time - previous->time;
    const float t = (time - previous->time) / span;
    // Without tangents the segment is a straight line, computed as one so that a key's
    // value is met exactly (the cubic's rounding would miss it by a bit).
    if (!previous->outTangent && !next->inTangent) return previous->value + (next->value - previous->value) * t;
    const float line = (next->value - previous->value) / span;
    // Slopes scaled to the segment's length, as the Hermite basis takes them.
    const float m0 = previous->outTangent.value_or(line) * span;
    const float m1 = next->inTangent.value_or(line) * span;
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * previous->value + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * next->value +
           (t3 - t2) * m1;
}

}  // namespace eng
