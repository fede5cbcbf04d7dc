/*
 * Reads an animation curve from JSON, so that content with a curve field shares one format and one
 * set of checks. Each key is validated at its own location before the curve is built, which lets
 * an error point at the exact key or number.
 */
#include "engine/animation/curve_field.h"

#include <string>
#include <utility>
#include <vector>

namespace eng {

AnimationCurve FieldType<AnimationCurve>::Read(const nlohmann::json& value, const ContentLocation& at) {
    if (!value.is_array()) {
        at.Fail("expected a curve: a list of [time, value] or [time, value, inTangent, outTangent] keys");
    }
    if (value.empty()) at.Fail("a curve needs at least one [time, value] key");
    std::vector<Keyframe> keys;
    keys.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& raw = value[i];
        const ContentLocation keyAt = at.Index(i);
        // Three numbers are refused: tangents come as a pair or not at all.
        if (!raw.is_array() || (raw.size() != 2 && raw.size() != 4)) {
            keyAt.Fail("expected an array of 2 numbers [time, value] or of 4 [time, value, inTangent, outTangent]");
        }
        Keyframe key;
        key.time = FieldType<float>::Read(raw[0], keyAt.Index(0));
        key.value = FieldType<float>::Read(raw[1], keyAt.Index(1));
        // With two numbers the tangents stay unset, so [0, 0] and [0.25, 1] are joined by a
        // straight line and give 0.4 at 0.1 seconds.
        if (raw.size() == 4) {
            key.inTangent = FieldType<float>::Read(raw[2], keyAt.Index(2));
            key.outTangent = FieldType<float>::Read(raw[3], keyAt.Index(3));
        }
        // AnimationCurve refuses unordered times too, but its exception could not name the place
        // in the file.
        if (i > 0 && !(key.time > keys.back().time)) {
            keyAt.Fail("time " + std::to_string(key.time) + " does not come after the previous key's " +
                       std::to_string(keys.back().time) + "; give keys in ascending time order");
        }
        keys.push_back(std::move(key));
    }
    return AnimationCurve(std::move(keys));
}

}  // namespace eng
