/*
 * Builds an animator controller piece by piece and looks its parts up again by name or index. Each
 * call that adds or sets something checks its input first and throws std::invalid_argument with a
 * readable message, so a refused call leaves the controller as it was. Parameters and states are
 * known by their position in a vector, and nothing here removes or reorders them, so an index
 * stays good once returned. This sets the order of calls: parameters and states come before the
 * transitions, default state and speed parameters that refer to them, and a state playing a clip
 * before that clip's events.
 */
#include "engine/animator/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/animator/animator_hash.h"

namespace eng {
namespace {

// Being [[noreturn]], it lets callers go straight on to use the value they have just checked, such
// as an index, without an else branch.
[[noreturn]] void Refuse(const std::string& problem) { throw std::invalid_argument(problem); }

// `name` turns an item into its text. An empty `out` marks the first item, which holds because
// AddState and AddParameter refuse empty names.
template <class T, class Name>
std::string JoinNames(const std::vector<T>& items, Name name) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + name(item);
    return out.empty() ? "none" : out;
}

// Why `mode` cannot test a parameter of `type`, or empty when it can.
std::string ModeProblem(const AnimatorParameter& parameter, ConditionMode mode) {
    using T = AnimatorParameterType;
    using M = ConditionMode;
    const bool fits = [&] {
        switch (parameter.type) {
            case T::Trigger: return mode == M::Trigger;
            case T::Bool: return mode == M::Equals || mode == M::NotEquals;
            case T::Float: return mode == M::Greater || mode == M::Less;
            case T::Int: return mode != M::Trigger;
        }
        // Reached only by a type outside the enum, which then fits no mode.
        return false;
    }();
    if (fits) return {};
    return std::string(AnimatorParameterTypeName(parameter.type)) + " parameter '" + parameter.name +
           "' cannot be tested that way (triggers: set; bools: equals; floats: greater or less; ints: equals, "
           "notEquals, greater or less)";
}

}  // namespace

std::string_view AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
    }
    return "?";
}

AnimatorController::AnimatorController(std::string name) : _name(std::move(name)) {}

// Returns the index that conditions and SetSpeedParameter take. One double holds the default of
// every type, so the value is checked against the type: a trigger must start unset (0), a bool is
// 0 or 1, and an int must be whole (2.5 is refused because trunc gives 2).
int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, double defaultValue) {
    if (name.empty()) Refuse("a parameter needs a name");
    if (FindParameter(name) >= 0) Refuse("parameter '" + name + "' is defined twice; give each parameter once");
    const bool fits = [&] {
        switch (type) {
            case AnimatorParameterType::Trigger: return defaultValue == 0;
            case AnimatorParameterType::Bool: return defaultValue == 0 || defaultValue == 1;
            case AnimatorParameterType::Float: return std::isfinite(defaultValue);
            case AnimatorParameterType::Int:
                return std::isfinite(defaultValue) && defaultValue == std::trunc(defaultValue);
        }
        return false;
    }();
    if (!fits) {
        Refuse("default " + std::to_string(defaultValue) + " does not fit " +
               std::string(AnimatorParameterTypeName(type)) + " parameter '" + name + "'");
    }
    _parameters.push_back({std::move(name), type, defaultValue});
    return static_cast<int>(_parameters.size()) - 1;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed, bool loop) {
    if (name.empty()) Refuse("a state needs a name");
    if (FindState(name) >= 0) Refuse("state '" + name + "' is defined twice; give each state once");
    if (!clip) Refuse("state '" + name + "' needs a clip");
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // infinity passes that half and is caught by isfinite.
    if (!(speed >= 0) || !std::isfinite(speed)) {
        Refuse("state '" + name + "' has speed " + std::to_string(speed) + "; a speed must be 0 or more");
    }
    AnimatorControllerState state;
    // The path and both hashes are built from `name`, so they must come before it is moved into
    // the state.
    state.fullPath = std::string(kLayerName) + "." + name;
    state.shortNameHash = AnimatorHash(name);
    state.fullPathHash = AnimatorHash(state.fullPath);
    state.name = std::move(name);
    state.clip = std::move(clip);
    state.speed = speed;
    state.loop = loop;
    _states.push_back(std::move(state));
    // The first state added becomes the default; later ones leave it alone, and SetDefaultState
    // can override it.
    if (_defaultState < 0) _defaultState = 0;
    return static_cast<int>(_states.size()) - 1;
}

// Shared by both kinds of transition. The destination and the tested parameters are looked up now,
// so they must already have been added.
void AnimatorController::CheckTransition(const AnimatorTransition& transition) const {
    if (transition.destination < 0 || transition.destination >= static_cast<int>(_states.size())) {
        Refuse("transition to state index " + std::to_string(transition.destination) + ", which does not exist");
    }
    for (const auto& condition : transition.conditions) {
        if (condition.parameter < 0 || condition.parameter >= static_cast<int>(_parameters.size())) {
            Refuse("condition on parameter index " + std::to_string(condition.parameter) + ", which does not exist");
        }
        auto problem = ModeProblem(_parameters[static_cast<std::size_t>(condition.parameter)], condition.mode);
        if (!problem.empty()) Refuse(problem);
    }
    // A NaN exit time fails the comparison and is refused as well.
    if (transition.exitTime && !(*transition.exitTime >= 0)) Refuse("an exit time must be 0 or more");
    if (!(transition.fade >= 0) || !std::isfinite(transition.fade)) Refuse("a fade must be 0 or more seconds");
    if (transition.conditions.empty() && !transition.exitTime) {
        Refuse("a transition needs conditions or an exit time; without either it would fire at once, every frame");
    }
}

// Transitions are appended, so a state's list keeps the order of the calls. A transition back to
// `from` itself is accepted.
void AnimatorController::AddTransition(int from, AnimatorTransition transition) {
    if (from < 0 || from >= static_cast<int>(_states.size())) {
        Refuse("transition from state index " + std::to_string(from) + ", which does not exist");
    }
    CheckTransition(transition);
    _states[static_cast<std::size_t>(from)].transitions.push_back(std::move(transition));
}

// With exit times refused here, CheckTransition's last rule means that an any-state transition
// must have at least one condition.
void AnimatorController::AddAnyStateTransition(AnimatorTransition transition) {
    if (transition.exitTime) Refuse("any-state transitions fire on their conditions alone; remove the exit time");
    CheckTransition(transition);
    _anyState.push_back(std::move(transition));
}

void AnimatorController::SetDefaultState(int state) {
    if (state < 0 || state >= static_cast<int>(_states.size())) {
        Refuse("default state index " + std::to_string(state) + " does not exist");
    }
    _defaultState = state;
}

// A state holds one speed parameter, so a second call replaces the first.
void AnimatorController::SetSpeedParameter(int state, int parameter) {
    if (state < 0 || state >= static_cast<int>(_states.size())) {
        Refuse("state index " + std::to_string(state) + " does not exist");
    }
    if (parameter < 0 || parameter >= static_cast<int>(_parameters.size())) {
        Refuse("parameter index " + std::to_string(parameter) + " does not exist");
    }
    const AnimatorParameter& p = _parameters[static_cast<std::size_t>(parameter)];
    if (p.type != AnimatorParameterType::Float) {
        Refuse(std::string(AnimatorParameterTypeName(p.type)) + " parameter '" + p.name +
               "' cannot multiply a speed; use a float parameter");
    }
    _states[static_cast<std::size_t>(state)].speedParameter = parameter;
}

void AnimatorController::AddEvent(AnimationEvent event) {
    // Events are tied to a clip by its name, not to a state; the first state whose clip has that
    // name supplies the length for the range check.
    auto player = std::find_if(_states.begin(), _states.end(),
                               [&](const auto& s) { return s.clip->Name() == event.clipName; });
    if (player == _states.end()) {
        Refuse("no state plays clip '" + event.clipName + "'; events belong to clips the states play");
    }
    if (event.functionName.empty()) Refuse("an event needs a function name");
    const float length = player->clip->Length();
    // Both ends are allowed: in a 2 second clip, 0 and 2 pass while 2.1 is refused. NaN is refused
    // too.
    if (!(event.time >= 0 && event.time <= length)) {
        Refuse("time " + std::to_string(event.time) + " is outside clip '" + event.clipName + "' (0 to " +
               std::to_string(length) + " seconds)");
    }
    // Creates the clip's list on its first event; coming after the checks, a refused event leaves
    // no empty list behind.
    auto& list = _events[event.clipName];
    // After events of the same time, so events at one moment keep the order they were given in.
    auto at = std::upper_bound(list.begin(), list.end(), event.time,
                               [](float time, const AnimationEvent& e) { return time < e.time; });
    // Keeps the list sorted by time: with events at 0.2, 0.5 and 0.9, a new one at 0.5 goes in
    // just before 0.9. Later events shift, so a pointer to a single event may not survive another
    // AddEvent.
    list.insert(at, std::move(event));
}

// Returns -1 when no parameter has the name. Names are unique, so the first match is the only one.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<AnimationEvent>& AnimatorController::EventsOf(std::string_view clipName) const {
    // Static, so the returned reference stays valid for a clip without events too.
    static const std::vector<AnimationEvent> none;
    auto it = _events.find(clipName);
    return it == _events.end() ? none : it->second;
}

// Compares pointers, not names: states playing A, B, A give A, B, while two separate clips sharing
// a name are both listed.
std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::Clips() const {
    std::vector<std::shared_ptr<const AnimationClip>> out;
    for (const auto& state : _states) {
        if (std::find(out.begin(), out.end(), state.clip) == out.end()) out.push_back(state.clip);
    }
    return out;
}

// Uses the same name match as AddEvent, so false here means an event for that clip would be
// refused.
bool AnimatorController::PlaysClip(std::string_view clipName) const {
    return std::any_of(_states.begin(), _states.end(), [&](const auto& s) { return s.clip->Name() == clipName; });
}

// Gives one line of text in index order, or "none" while there are no states.
std::string AnimatorController::StateNames() const {
    return JoinNames(_states, [](const AnimatorControllerState& s) { return s.name; });
}

std::string AnimatorController::ParameterNames() const {
    return JoinNames(_parameters, [](const AnimatorParameter& p) { return p.name; });
}

}  // namespace eng
