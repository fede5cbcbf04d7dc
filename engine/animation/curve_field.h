#pragma once
// Reading a float curve from content: an array of keys, each [time, value] (joined by
// straight lines) or [time, value, inTangent, outTangent] (slopes in value per second):
//   "winAnimationSpeedCurve": [[0, 0.3], [0.7, 0.6, 0, 1.5], [1, 2.5]]
#include <nlohmann/json.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/content/content_location.h"
#include "engine/content/field_types.h"

namespace eng {

// At least one key, times strictly ascending, every number finite; an error names the key.
template <>
struct FieldType<AnimationCurve> {
    static AnimationCurve Read(const nlohmann::json& value, const ContentLocation& at);
};

}  // namespace eng
