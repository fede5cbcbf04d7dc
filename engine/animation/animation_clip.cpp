/*
 * Builds a clip's curves and tracks, keeping at most one per target. Both setters search linearly
 * for an entry with the same target and overwrite it in place, so a replacement keeps the old
 * position in the list; otherwise they append.
 */
#include "engine/animation/animation_clip.h"

#include <cmath>
#include <stdexcept>

namespace eng {

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : _name(std::move(name)), _length(length), _wrapMode(wrapMode) {
    if (_name.empty()) throw std::invalid_argument("An animation clip needs a name: clips are played by name");
    // The finiteness test is needed beside the sign test because NaN < 0 is false. Zero is
    // allowed.
    if (!std::isfinite(_length) || _length < 0) {
        throw std::invalid_argument("Animation clip '" + _name + "' has length " + std::to_string(_length) +
                                    ": give a length of zero or more seconds");
    }
}

void AnimationClip::SetCurve(AnimatedProperty property, AnimationCurve curve, std::string floatName) {
    if (property == AnimatedProperty::Float && floatName.empty()) {
        throw std::invalid_argument("Animation clip '" + _name + "': a float curve needs the float's name");
    }
    if (property != AnimatedProperty::Float && !floatName.empty()) {
        throw std::invalid_argument("Animation clip '" + _name + "': only float curves take a name, not " +
                                    std::string(AnimatedPropertyName(property)));
    }
    for (auto& binding : _curves) {
        // The checks above leave floatName empty for every property but Float, so there the
        // property alone decides. Floats named "glow" and "fade" stay separate curves.
        if (binding.property == property && binding.floatName == floatName) {
            binding.curve = std::move(curve);
            return;
        }
    }
    _curves.push_back({property, std::move(floatName), std::move(curve)});
}

void AnimationClip::SetTrack(TransformTrack track) {
    for (auto& existing : _tracks) {
        // Position and rotation tracks of one part coexist, since both path and property must
        // match.
        if (existing.Path() == track.Path() && existing.Property() == track.Property()) {
            existing = std::move(track);
            return;
        }
    }
    _tracks.push_back(std::move(track));
}

}  // namespace eng
