#pragma once
// Random yes/no draws.
#include <algorithm>

#include "engine/random.h"

namespace Corvane::Common::Extensions {

class BoolExtension {
public:
    // True with chance `probability` (clamped to 0..1): draws r from [0, 1] and returns
    // probability >= r, so 1 is always true and 0 only when the draw is exactly 0.
    static bool RandomBool(float probability) {
        probability = std::clamp(probability, 0.0f, 1.0f);
        return probability >= eng::Random::Value();
    }
};

}  // namespace Corvane::Common::Extensions
