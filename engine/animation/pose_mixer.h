#pragma once
// Mixes the poses of several clip states into one and writes it to an object.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/animation_clip.h"

namespace eng {

class Object;
class Transform;

// Per property, the weighted mean of every pose that drives it: positions and scales
// lerped, rotations slerped (each pose slerped in by its share of the weight so far, which
// for two poses is exactly slerp(a, b, w)). When the weights add up to less than 1, the
// rest of the weight keeps the property's current value, so a state fading in at weight
// 0.25 moves the object a quarter of the way.
class PoseMixer {
public:
    // Called for a track whose path names no object; the mix leaves it out.
    using MissingPath = std::function<void(const std::string& path, const AnimationClip& clip)>;

    // Adds the pose of `clip` at `time` seconds, counted with `weight` (0 or less: ignored).
    // `mirror` mirrors its tracks across the figure's YZ plane: a track on a ".L" part
    // drives the ".R" part and the other way round, x positions are negated and a
    // rotation (x, y, z, w) becomes (x, -y, -z, w). Curves are never mirrored.
    void Add(const AnimationClip& clip, float time, float weight, bool mirror = false);
    // True while no pose with a positive weight was added.
    bool Empty() const { return _sums.empty() && _tracks.empty(); }

    // Writes the mix: transform properties to `transform`, tracks to the objects at their
    // paths below it, alpha (under "alpha") and named floats to `floats`. A float not yet
    // in `floats` starts from 1 for alpha, 0 otherwise.
    void Apply(Transform& transform, std::map<std::string, float, std::less<>>& floats,
               const MissingPath& missing = {}) const;

private:
    struct Sum {
        float weighted = 0;  // sum of value × weight
        float weight = 0;
    };
    struct TrackSum {
        glm::vec3 weighted{0};          // position, scale: sum of value × weight
        glm::quat rotation{1, 0, 0, 0};  // the slerped mean so far
        float weight = 0;
        const AnimationClip* clip = nullptr;  // the first clip that drove it, for messages
    };
    std::map<std::pair<AnimatedProperty, std::string>, Sum> _sums;
    std::map<std::pair<std::string, TrackProperty>, TrackSum> _tracks;
};

// Reports a track whose path names no part, once per clip and path for its owner, as an
// error naming the owner, the clip, its file and the path: a model without the part is a
// content mistake to fix, not a reason to stop the rest of the pose.
class MissingPartReport {
public:
    // `owner` says who plays the clip in the message ("Animator on 'Fighter'").
    void operator()(const std::string& owner, const Object* context, const std::string& path,
                    const AnimationClip& clip, const std::string& below);
    // Forgets what was reported (a new controller may name the same paths again).
    void Clear() { _reported.clear(); }

private:
    std::set<std::string, std::less<>> _reported;  // "<clip>\n<path>"
};

}  // namespace eng
