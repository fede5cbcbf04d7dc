/*
 * Sets up a clip's playback state and copies one state's settings onto another. States share the
 * clip through its pointer, so copying never duplicates curves.
 */
#include "engine/animation/animation_state.h"

#include "engine/exceptions.h"

namespace eng {

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : _name(std::move(name)), _clip(std::move(clip)), _wrapMode(WrapMode::Once) {
    // Must come first, because the name and wrap mode below are read from the clip.
    if (!_clip) throw ArgumentNullException("clip");
    if (_name.empty()) _name = _clip->Name();
    _wrapMode = _clip->GetWrapMode();
}

void AnimationState::CopySettingsFrom(const AnimationState& other) {
    _clip = other._clip;
    _time = other._time;
    _enabled = other._enabled;
    _weight = other._weight;
    _speed = other._speed;
    _layer = other._layer;
    _wrapMode = other._wrapMode;
}

}  // namespace eng
