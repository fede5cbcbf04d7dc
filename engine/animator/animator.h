#pragma once
// The animator: plays an animator controller's states on its own object, moves between
// them by transitions on parameters, cross-fades, and raises its clips' events.
//
// When it advances: in LateUpdate (step 5 of the frame, engine/engine.h), so it sees
// every parameter set in this frame's Update, routines and per-frame stream (tweens
// included), and its pose is in place before rendering. Behaviours whose LateUpdate runs
// before it (enabled earlier) see the previous frame's pose. Each update, in order:
//   1. the playing state (and the one fading in) move on by the frame's time: game time
//      (Time::deltaTime, so it follows the time scale) or, in UnscaledTime mode, real
//      time; × the animator's speed × each state's speed × the value of the state's
//      speed parameter, if it has one (below 0 counts as 0); a finished fade hands over;
//   2. transitions are tried: any-state ones first (also during a fade), then the
//      playing state's (not during a fade), each in file order; at most one fires;
//   3. the pose is written: each clip's curves and tracks by weight (1 − w for the state
//      fading out, w for the one fading in; positions and scales lerped, rotations
//      slerped), tracks to the parts at their paths below this object (a path that names
//      none is reported once per clip and path); while the bool parameter "mirror" is
//      true the tracks are mirrored (PoseMixer::Add); alpha also goes to the object's
//      IAlphaTarget, if any;
//   4. the events the step passed are delivered, in time order: to every
//      AnimationEventReceiver on this object, then to OnEvent subscribers of that name.
//      Once a fade has begun only the state fading in raises events: the one fading out
//      is silent from the first step after the fade began (what it passed before, in the
//      step that started the fade, is still delivered).
// A handler that disables or destroys the animator stops the rest of that delivery.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/pose_mixer.h"
#include "engine/animator/animation_event.h"
#include "engine/animator/animator_controller.h"
#include "engine/animator/animator_hash.h"
#include "engine/animator/animator_parameter.h"
#include "engine/animator/animator_state_info.h"
#include "engine/animator/state_playback.h"
#include "engine/component.h"
#include "engine/rx/disposable.h"

namespace eng {

class IAlphaTarget;

// Which clock an animator runs on: game time, or real time for GUI animators that must
// play while the game is paused.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Misuse that the game can survive (an unknown state or parameter, a parameter of
// another type, no controller) is written to the log as an error or warning naming the
// object, the controller and the fix, and otherwise ignored. Main thread only.
class Animator : public Behaviour {
public:
    // The controller to play; starts over in its default state with every parameter at
    // its default. Null stops the animator (it then writes nothing).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    // Jumps to the state `stateName` at `normalizedTime` (0: its start, with its events at
    // time 0), ending any fade. An unknown name writes an error and returns false.
    bool Play(std::string_view stateName, float normalizedTime = 0);
    // Fades from what plays now to `stateName` over `fadeSeconds` of animator time
    // (0 or less: Play). Fading again during a fade starts from the pose it has reached;
    // fading to the state already fading in changes nothing.
    bool CrossFade(std::string_view stateName, float fadeSeconds, float normalizedTime = 0);

    // Parameters, by name. A trigger stays set until a transition testing it fires.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Whether the controller has a parameter `name` (of any type).
    bool HasParameter(std::string_view name) const;

    // Playback rate of the whole animator (1: the clips' own pace, 0: paused). Throws
    // std::invalid_argument for a negative or non-finite speed: reverse playback is not
    // supported.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    // The clock it advances on; Normal unless set.
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
    // By default disabling the animator (or its object) resets it to its default state
    // and parameters, so a pooled object starts afresh; true keeps where it was.
    bool KeepStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

    // The state playing on `layer` (during a fade: the one fading out), or an empty info
    // without a controller. Throws std::out_of_range for any layer but 0.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state fading in, or an empty info when no fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    // Whether a fade (a cross-fade or a transition's fade) runs on `layer`.
    bool IsInTransition(int layer) const;

    // The controller's clips, each once, in state order (empty without a controller).
    std::vector<std::shared_ptr<const AnimationClip>> Clips() const;
    // The last value a clip gave to alpha ("alpha") or to the named float, or none.
    std::optional<float> FloatValue(std::string_view name) const;

    // Calls `handler` for every event named `functionName` until the handle is disposed
    // (which frees the handler at once) or the animator is destroyed.
    rx::Disposable OnEvent(std::string functionName, std::function<void(const AnimationEvent&)> handler);

    // The bool parameter that mirrors the pose while true, when the controller has it.
    static constexpr std::string_view kMirrorParameter = "mirror";

    // AnimatorHash(name): the id states are compared by.
    static std::int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Takes the other animator's controller, settings and parameter values; the copy
    // starts in the default state (for Instantiate).
    void CopyFrom(const Animator& other);

    // Registers the "Animator" component type for scene and template files, and its copier:
    //   {"type": "Animator", "fields": {"controller": "Fighter", "speed": 1,
    //    "updateMode": "normal" | "unscaledTime", "keepStateOnDisable": false}}
    // "controller" names content/animators/<name>.json; an error in it is reported at
    // "…fields.controller" with the controller file's own problem. Call once at start-up.
    static void RegisterComponentType();

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Fade {
        bool active = false;
        detail::StatePlayback next;
        double elapsed = 0;
        double duration = 0;
        bool sourceLive = true;  // the state fading out still plays; false: `frozen` stands in for it
        std::shared_ptr<const AnimationClip> frozen;  // the pose the fade started from, as a clip of constants
    };
    struct Listener {
        std::string functionName;
        std::function<void(const AnimationEvent&)> handler;
        bool alive = true;
    };
    using Listeners = std::vector<std::shared_ptr<Listener>>;

    void Reset();
    void Step(double seconds);
    void TryTransitions();
    bool Holds(const AnimatorTransition& transition) const;
    void Begin(int state, double fadeSeconds, float normalizedTime);
    // The present values of what `clips` drive (less what `except` drives) as a clip of
    // constants; Euler angles are taken nearest to `toward`'s at `towardTime`.
    std::shared_ptr<const AnimationClip> Freeze(const std::vector<const AnimationClip*>& clips,
                                                const AnimationClip* except, const AnimationClip& toward,
                                                float towardTime) const;
    void ApplyPose();
    bool Mirrored() const;
    double SpeedMultiplier(const AnimatorControllerState& state) const;
    void Deliver(const std::vector<const AnimationEvent*>& passed);
    const AnimatorControllerState& Definition(const detail::StatePlayback& playback) const;
    AnimatorStateInfo InfoOf(const detail::StatePlayback& playback) const;
    int StateIndex(std::string_view stateName, const char* call) const;
    int ParameterIndex(std::string_view name, AnimatorParameterType type, const char* call) const;
    void Set(std::string_view name, AnimatorParameterType type, double value, const char* call);
    double Get(std::string_view name, AnimatorParameterType type, const char* call) const;
    std::string Describe() const;
    IAlphaTarget* AlphaTarget() const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<const std::vector<AnimationEvent>*> _eventsOfState;  // by state index
    std::vector<double> _values;  // by parameter index
    detail::StatePlayback _current;
    Fade _fade;
    float _speed = 1;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    bool _keepStateOnDisable = false;
    std::map<std::string, float, std::less<>> _floats;
    std::shared_ptr<Listeners> _listeners = std::make_shared<Listeners>();
    std::set<std::string, std::less<>> _warnedUnheard;  // function names already reported as unheard
    MissingPartReport _missingParts;
    int _mirrorParameter = -1;                            // index of a bool "mirror", or -1
};

}  // namespace eng
