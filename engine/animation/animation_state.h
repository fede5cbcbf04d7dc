#pragma once
// The playback state of one clip inside a LegacyAnimation: where it is, whether it
// plays, and how much it counts when several clips are mixed.
#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"

namespace eng {

// Owned by its LegacyAnimation and alive as long as it; the address never changes, so
// holders may keep a pointer while they hold the animation.
class AnimationState {
public:
    // A stopped state at time 0 and weight 1; an empty `name` takes the clip's. Throws
    // ArgumentNullException for a null clip.
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

    // The name the animation plays it by (the clip's name unless given another).
    const std::string& Name() const { return _name; }
    // The clip it plays (never null); shared with every other state of that clip.
    const AnimationClip& Clip() const { return *_clip; }
    const std::shared_ptr<const AnimationClip>& SharedClip() const { return _clip; }
    // The clip's length in seconds.
    float Length() const { return _clip->Length(); }

    // Seconds from the clip's start.
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    // Time as a fraction of the length (0 for a clip of length zero); setting it sets Time.
    float NormalizedTime() const { return Length() > 0 ? _time / Length() : 0.0f; }
    void SetNormalizedTime(float fraction) { _time = fraction * Length(); }

    // Enabled states are the playing ones: the animation advances them each frame and
    // Sample applies their poses.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // How much this state counts when several drive one property (1 alone: exactly its pose).
    float Weight() const { return _weight; }
    void SetWeight(float weight) { _weight = weight; }
    // Playback rate; 1 is the clip's own pace.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // Play with PlayMode::StopSameLayer stops the other states of this layer.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // Starts as the clip's wrap mode.
    WrapMode GetWrapMode() const { return _wrapMode; }
    void SetWrapMode(WrapMode mode) { _wrapMode = mode; }

    // Copies everything but the name (for copies of animations).
    void CopySettingsFrom(const AnimationState& other);

private:
    friend class LegacyAnimation;
    std::string _name;
    std::shared_ptr<const AnimationClip> _clip;
    float _time = 0;
    bool _enabled = false;
    float _weight = 1;
    float _speed = 1;
    int _layer = 0;
    WrapMode _wrapMode;
};

}  // namespace eng
