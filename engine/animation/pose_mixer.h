#pragma once
// Mixes the poses of several clip states into one and writes it to an object.
#include <map>
#include <string>
#include <utility>

#include "engine/animation/animation_clip.h"

namespace eng {

class Transform;

// Per property, the weighted mean of every pose that drives it. When the weights add up
// to less than 1, the rest of the weight keeps the property's current value, so a state
// fading in at weight 0.25 moves the object a quarter of the way.
class PoseMixer {
public:
    // Adds the pose of `clip` at `time` seconds, counted with `weight` (0 or less: ignored).
    void Add(const AnimationClip& clip, float time, float weight);
    // True while no pose with a positive weight was added.
    bool Empty() const { return _sums.empty(); }

    // Writes the mix: transform properties to `transform`, alpha (under "alpha") and named
    // floats to `floats`. A float not yet in `floats` starts from 1 for alpha, 0 otherwise.
    void Apply(Transform& transform, std::map<std::string, float, std::less<>>& floats) const;

private:
    struct Sum {
        float weighted = 0;  // sum of value × weight
        float weight = 0;
    };
    std::map<std::pair<AnimatedProperty, std::string>, Sum> _sums;
};

}  // namespace eng
