#pragma once
// A component that plays clips on its own object: by name, each in an AnimationState,
// advanced on game time every frame while enabled, or sampled on request.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/pose_mixer.h"
#include "engine/component.h"

namespace eng {

// Which other states Play stops: those of the played state's layer, or all of them.
enum class PlayMode { StopSameLayer, StopAll };

// Clips keep the order they were added in (the enumeration order that "clip by index"
// refers to). Poses go to the object's local transform; alpha and named floats have no
// receiver in the engine yet (there is no UI), so the animation keeps them and
// FloatValue reads them back.
class LegacyAnimation : public Behaviour {
public:
    // Adds `clip` as the state `name` (the clip's name when empty) at the end of the order.
    // A state of that name already there takes the new clip and keeps its place and
    // settings. Throws ArgumentNullException for a null clip.
    AnimationState& AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    // The state named `name`, or null.
    AnimationState* GetState(std::string_view name) const;
    // The state at `index` in enumeration order, or null outside 0..count-1.
    AnimationState* StateAt(int index) const;
    int GetClipCount() const { return static_cast<int>(_states.size()); }

    // Starts the state `name` from its beginning (or lets it go on if it plays already),
    // at weight 1, after stopping the others the mode names. An unknown name writes an
    // error naming the object and the clip, and returns false.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Stops every state / the state `name` and rewinds it; the pose stays where it was.
    void Stop();
    void Stop(std::string_view name);
    // Whether the state `name` is enabled (false for an unknown name) / any state is.
    bool IsPlaying(std::string_view name) const;
    bool IsPlaying() const;

    // Applies, at once, the mixed pose of every enabled state at its current time. For
    // callers that drive states by hand: set the time, enable, Sample, disable.
    void Sample();

    // The last value a clip gave to alpha ("alpha") or to the named float, or none when
    // no clip has driven it yet.
    std::optional<float> FloatValue(std::string_view name) const;

    // Takes over the other animation's states (clips shared, times and settings copied)
    // and float values. Its own states are replaced, so pointers to them go stale: this is
    // for filling in a fresh copy (Instantiate), not for re-using a live animation.
    void CopyFrom(const LegacyAnimation& other);

    // Registers the "LegacyAnimation" component type for scene and template files:
    //   {"type": "LegacyAnimation", "fields": {"clips": ["PopupOpen", "PopupClose"]}}
    // Each name is a clip file content/animations/<name>.json; the list order is the clip
    // order. Call once at start-up, before any scene or template is read. A clip that
    // cannot be loaded is a ContentError naming the template's field ("…fields.clips[1]")
    // and the clip file's own problem.
    static void RegisterComponentType();

protected:
    // Advances each enabled state by the frame's game time × its speed and applies the
    // pose. A `Once` state that reaches its end shows the last pose, then stops and rewinds.
    void Update() override;

private:
    void StopState(AnimationState& state);
    void ApplyMix(const PoseMixer& mixer);
    std::vector<std::unique_ptr<AnimationState>> _states;
    std::map<std::string, float, std::less<>> _floats;
    MissingPartReport _missingParts;
};

}  // namespace eng
