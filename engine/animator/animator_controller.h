#pragma once
// An animator controller: the parameters, states and transitions an Animator plays,
// and the events of their clips. Built once (from a controller file, see
// animator_controller_file.h, or in code), then shared read-only by every animator.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animator/animation_event.h"
#include "engine/animator/animator_parameter.h"
#include "engine/animator/animator_transition.h"

namespace eng {

// One state of the controller's single layer ("Base Layer"): a clip played at `speed`,
// looping or holding its last pose, and the transitions that leave it, in the order
// they are tried.
struct AnimatorControllerState {
    std::string name;
    std::string fullPath;  // "Base Layer.<name>"
    std::int32_t shortNameHash = 0;
    std::int32_t fullPathHash = 0;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying `speed`, or -1
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
};

// The building calls check what they are given and throw std::invalid_argument with a
// message naming the problem; indices are positions in Parameters() and States().
class AnimatorController {
public:
    // The name of the only layer, the first part of every state's full path.
    static constexpr std::string_view kLayerName = "Base Layer";

    explicit AnimatorController(std::string name);

    // The name it was loaded by (the file name without ".json").
    const std::string& Name() const { return _name; }

    // Adds a parameter; returns its index. Refuses an empty or repeated name, and a
    // default that does not fit the type (a trigger's must be 0, a bool's 0 or 1, an
    // int's whole).
    int AddParameter(std::string name, AnimatorParameterType type, double defaultValue = 0);
    // Adds a state; returns its index. The first state added is the default state until
    // SetDefaultState says otherwise. Refuses an empty or repeated name, a null clip and
    // a negative or non-finite speed.
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1, bool loop = false);
    // Adds a transition leaving state `from` (tried after those added before it).
    // Refuses unknown states or parameters, a condition that does not fit its
    // parameter's type, a negative exit time or fade, and a transition with neither
    // conditions nor exit time (it would fire at once, every frame).
    void AddTransition(int from, AnimatorTransition transition);
    // Adds a transition tried from whatever state plays, before the state's own ones.
    // Besides the checks above it needs conditions and takes no exit time.
    void AddAnyStateTransition(AnimatorTransition transition);
    void SetDefaultState(int state);
    // Makes the float parameter `parameter` multiply the speed of `state`. Refuses unknown
    // indices and a parameter that is not a float.
    void SetSpeedParameter(int state, int parameter);
    // Adds an event to `event.clipName`, kept in time order. Refuses a clip no state
    // plays, an empty function name, and a time outside the clip.
    void AddEvent(AnimationEvent event);

    // What was added, in the order it was added.
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorControllerState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return _anyState; }
    // The index of the parameter / state `name`, or -1.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    // -1 while the controller has no state.
    int DefaultState() const { return _defaultState; }
    // The events of the clip named `clipName`, in time order (empty when it has none).
    const std::vector<AnimationEvent>& EventsOf(std::string_view clipName) const;
    // Every clip the states play, each once, in the order of the states that first play it.
    std::vector<std::shared_ptr<const AnimationClip>> Clips() const;
    // Whether some state plays the clip named `clipName`.
    bool PlaysClip(std::string_view clipName) const;

    // The states' names, comma separated, for messages; likewise the parameters'.
    std::string StateNames() const;
    std::string ParameterNames() const;

private:
    void CheckTransition(const AnimatorTransition& transition) const;

    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorControllerState> _states;
    std::vector<AnimatorTransition> _anyState;
    int _defaultState = -1;
    std::map<std::string, std::vector<AnimationEvent>, std::less<>> _events;
};

}  // namespace eng
