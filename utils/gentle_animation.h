#pragma once
// Plays a clip of the object's LegacyAnimation by sampling it by hand, one pose every
// 1/30 s of real (unscaled) time, so the clip keeps its pace when the game clock is
// slowed or stopped. The GUI's open and close clips run on it (clip 0 opens, 1 closes).
#include <functional>
#include <optional>
#include <string>

#include "engine/animation/animation_state.h"
#include "engine/animation/legacy_animation.h"
#include "engine/component.h"
#include "engine/object.h"

namespace Nimbrel::Utils {

// Idle (no clip) or playing. Each frame while playing it takes at most one step, so a
// slow device plays the clip more slowly instead of skipping poses: steps 0 to
// FramesCount() are shown, and the end is reported one step after the last pose. If the
// animation component is destroyed mid-clip, the clip ends at the next frame through
// onFinish with no name, as a clip that is not there does.
class GentleAnimation : public eng::Behaviour {
public:
    // Called with the clip's name, or with none when there was no clip to play.
    using ClipCallback = std::function<void(const std::optional<std::string>& clipName)>;

    // Step length in seconds (1/30, rounded down so a 0.5 s clip has 15 whole steps).
    static constexpr float _cFpsFrameRate = 0.0333333f;

    GentleAnimation();
    ~GentleAnimation() override;

    // Plays the animation's clip `clipName`; see Play(state, onFinish).
    void Play(std::string_view clipName, ClipCallback onFinish = {});
    // Plays the clip at `index` of the animation's clip order (AnimationExtensions::GetClipByIndex).
    void PlayClipByIndex(int index, ClipCallback onFinish = {});
    // With no state (an unknown clip, or no animation): calls onFinish with no name at once
    // and plays nothing. Otherwise starts at step 0 and shows it at once. A clip already
    // playing is replaced without its onFinish (Stop first to say so).
    void Play(eng::AnimationState* state, ClipCallback onFinish = {});

    // Arms a callback for the first step at which `value` (0 to 1) of the steps has been
    // played; it fires once. Play does not clear it: arm it before or after starting.
    void SetOnPercentPlayed(ClipCallback onPercentPlayed, float value);
    // Ends the clip without calling either callback; the pose stays where it is.
    void Stop();
    // Shows the current step: puts the state at that fraction, enabled at weight 1, has the
    // animation sample it, then disables the state again so the animation's own playback
    // leaves it alone. Without a clip or an animation it only warns
    // "Call SampleAnimFrame before initialization".
    void SampleAnimFrame();

    // Reset to idle: no clip, step 0, no time left, no callbacks, fraction 0.
    void Dispose();
    // Object-pool hooks: taking it from the pool changes nothing; returning it resets it.
    void OnSpawn() {}
    void OnUnspawn() { Dispose(); }

    bool IsPlaying() const { return ClipState() != nullptr; }
    // The clip being played (null when idle), its number of steps and the step shown now.
    const eng::AnimationState* ClipState() const { return _animation ? _clipState : nullptr; }
    int FramesCount() const { return _framesCount; }
    int CurrentFrame() const { return _currentFrame; }

    // Copies of objects start idle: a playing clip and its callbacks belong to the original.
    void CopyFrom(const GentleAnimation&) {}

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::LegacyAnimation* FindAnimation();
    // The fraction of the clip step `frame` stands for.
    float Fraction(int frame) const;

    eng::WeakRef<eng::LegacyAnimation> _animation;
    eng::AnimationState* _clipState = nullptr;
    int _framesCount = 0;
    int _currentFrame = 0;
    float _changeFrameDuration = 0;
    ClipCallback _onFinish;
    ClipCallback _onPercentPlayed;
    float _onPercentPlayedValue = 0;
    // Moving average of the real frame time, for the step threshold (see Update).
    double _smoothUnscaledDelta = -1;
};

}  // namespace Nimbrel::Utils
