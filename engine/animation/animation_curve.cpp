#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    if (_keys.empty()) throw std::invalid_argument("An animation curve needs at least one key");
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        if (!std::isfinite(_keys[i].time) || !std::isfinite(_keys[i].value)) {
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
    const float along = (time - previous->time) / span;
    return previous->value + (next->value - previous->value) * along;
}

}  // namespace eng
