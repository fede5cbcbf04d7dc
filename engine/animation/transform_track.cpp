/*
 * Holds the keys of one animated part and samples them at a given time. The constructor checks and
 * normalises the keys once, and the sampling code depends on that: Find needs at least one key and
 * strictly rising times, and SampleRotation needs unit quaternions with neighbours on the same
 * side. Both samplers ask Find for a pair of keys and a fraction, then blend the pair. MirrorPath
 * works on paths alone and swaps the side markers of their names.
 */
#include "engine/animation/transform_track.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>

namespace eng {
namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::string_view TrackPropertyName(TrackProperty property) {
    switch (property) {
        case TrackProperty::LocalPosition: return "localPosition";
        case TrackProperty::LocalRotation: return "localRotation";
        case TrackProperty::LocalScale: return "localScale";
    }
    return "?";
}

TransformTrack::TransformTrack(std::string path, TrackProperty property, std::vector<TrackKey> keys)
    : _path(std::move(path)), _property(property), _keys(std::move(keys)) {
    if (_keys.empty()) throw std::invalid_argument("A transform track needs at least one key");
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        TrackKey& key = _keys[i];
        const std::string which = "Key " + std::to_string(i) + " of the track of '" + _path + "'";
        if (!std::isfinite(key.time)) throw std::invalid_argument(which + " has a time that is not a finite number");
        // Equal times are refused too, since Find divides by the gap between two neighbouring
        // keys.
        if (i > 0 && !(key.time > _keys[i - 1].time)) {
            throw std::invalid_argument(which + " (at " + std::to_string(key.time) +
                                        " s) does not come after the key before it; give the keys in strictly "
                                        "ascending time order");
        }
        if (property != TrackProperty::LocalRotation) {
            if (!Finite(key.vector)) throw std::invalid_argument(which + " is not a finite vector");
            continue;
        }
        // A NaN or infinite component shows up in the length, so this one test covers all four
        // components.
        const float length = glm::length(key.rotation);
        if (!std::isfinite(length) || length == 0) throw std::invalid_argument(which + " is not a rotation");
        key.rotation = key.rotation / length;
        // q and -q are the same rotation, but slerping between opposite signs could take the long
        // arc. The key before has already had its sign settled, so the choice carries on from key
        // to key.
        if (i > 0 && glm::dot(key.rotation, _keys[i - 1].rotation) < 0) key.rotation = -key.rotation;
    }
}

TransformTrack::Span TransformTrack::Find(float time) const {
    if (!(time > _keys.front().time)) return {0, 0, 0};  // NaN lands here too
    const std::size_t last = _keys.size() - 1;
    if (time >= _keys.back().time) return {last, last, 0};
    // Both ends were handled above, so `next` is neither the first key nor the end. With keys at
    // 0, 1 and 3, time 1.5 finds the key at 3 and gives {1, 2, 0.25}; time 1 gives {1, 2, 0}.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const TrackKey& key) { return t < key.time; });
    const auto to = static_cast<std::size_t>(next - _keys.begin());
    const TrackKey& a = _keys[to - 1];
    return {to - 1, to, (time - a.time) / (next->time - a.time)};
}

glm::vec3 TransformTrack::SampleVector(float time) const {
    const Span span = Find(time);
    return glm::mix(_keys[span.from].vector, _keys[span.to].vector, span.along);
}

glm::quat TransformTrack::SampleRotation(float time) const {
    const Span span = Find(time);
    if (span.from == span.to) return _keys[span.from].rotation;
    return glm::slerp(_keys[span.from].rotation, _keys[span.to].rotation, span.along);
}

std::string MirrorPath(std::string_view path) {
    std::string out(path);
    std::size_t start = 0;
    while (start <= out.size()) {
        std::size_t end = out.find('/', start);
        if (end == std::string::npos) end = out.size();
        // A name needs at least two characters to carry a marker, so a part called just "L" stays
        // as it is. The test looks at the end of each name between slashes, not only at the last
        // one.
        if (end - start >= 2 && out[end - 2] == '.') {
            char& side = out[end - 1];
            if (side == 'L') {
                side = 'R';
            } else if (side == 'R') {
                side = 'L';
            }
        }
        start = end + 1;
    }
    return out;
}

}  // namespace eng
