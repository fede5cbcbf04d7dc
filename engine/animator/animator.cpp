/*
 * Runs a controller's state machine on one object. Each LateUpdate calls Step, which advances the
 * playing states, finishes a fade that is due, tries transitions, writes the pose and delivers the
 * events passed on the way. Play, CrossFade and transitions all go through Begin, which either
 * switches at once or sets up _fade, with Freeze capturing present values to fade from. Parameters
 * sit in _values as doubles, indexed like the controller's parameter list, and _eventsOfState is
 * indexed like its states, so both must be rebuilt whenever the controller changes.
 */
#include "engine/animator/animator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/animation/pose_mixer.h"
#include "engine/animator/animation_event_receiver.h"
#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/tween/alpha_target.h"
#include "engine/ui/object_path.h"

namespace eng {
namespace {

using Key = std::pair<AnimatedProperty, std::string>;

bool DrivesAlpha(const AnimationClip& clip) {
    return std::any_of(clip.Curves().begin(), clip.Curves().end(),
                       [](const auto& b) { return b.property == AnimatedProperty::Alpha; });
}

bool IsEuler(AnimatedProperty p) {
    return p == AnimatedProperty::LocalEulerAnglesX || p == AnimatedProperty::LocalEulerAnglesY ||
           p == AnimatedProperty::LocalEulerAnglesZ;
}

// Alpha and named floats do not live on the transform and give 0 here; Freeze looks them up
// elsewhere before it comes to this function.
float TransformValue(const Transform& transform, AnimatedProperty property) {
    using P = AnimatedProperty;
    switch (property) {
        case P::LocalPositionX: return transform.LocalPosition().x;
        case P::LocalPositionY: return transform.LocalPosition().y;
        case P::LocalPositionZ: return transform.LocalPosition().z;
        case P::LocalScaleX: return transform.LocalScale().x;
        case P::LocalScaleY: return transform.LocalScale().y;
        case P::LocalScaleZ: return transform.LocalScale().z;
        case P::LocalEulerAnglesX: return transform.LocalEulerAngles().x;
        case P::LocalEulerAnglesY: return transform.LocalEulerAngles().y;
        case P::LocalEulerAnglesZ: return transform.LocalEulerAngles().z;
        case P::Alpha:
        case P::Float: break;
    }
    return 0;
}

std::string_view AccessorsOf(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "SetTrigger / ResetTrigger";
        case AnimatorParameterType::Bool: return "SetBool / GetBool";
        case AnimatorParameterType::Float: return "SetFloat / GetFloat";
        case AnimatorParameterType::Int: return "SetInteger / GetInteger";
    }
    return "";
}

// Callers run this before anything else, so a wrong layer throws even when no controller is set.
void CheckLayer(int layer, const std::string& who) {
    if (layer != 0) {
        throw std::out_of_range(who + ": layer " + std::to_string(layer) +
                                " does not exist; animator controllers have one layer, 0");
    }
}

}  // namespace

// Everything derived from the old controller is replaced here: state indices, parameter values and
// event lists mean nothing in another one. The closing Reset is part of that, since it refills
// _values and enters the new default state. Listeners added with OnEvent belong to the animator
// and stay subscribed.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _eventsOfState.clear();
    _mirrorParameter = -1;
    if (_controller) {
        for (const auto& state : _controller->States()) {
            // These pointers lead into the controller, which _controller keeps alive. One is
            // pushed for each state, in order, so a state's index also finds its events.
            _eventsOfState.push_back(&_controller->EventsOf(state.clip->Name()));
        }
        const int mirror = _controller->FindParameter(kMirrorParameter);
        // A parameter of this name with another type does not switch mirroring: _mirrorParameter
        // stays -1 and Mirrored answers false.
        if (mirror >= 0 && _controller->Parameters()[static_cast<std::size_t>(mirror)].type ==
                               AnimatorParameterType::Bool) {
            _mirrorParameter = mirror;
        }
    }
    _warnedUnheard.clear();
    _missingParts.Clear();
    Reset();
}

// Ends any fade, puts the parameters back to their defaults, which also drops waiting triggers,
// and enters the default state at its start. Speed, update mode and the values in _floats are left
// alone.
void Animator::Reset() {
    _fade = Fade{};
    _current = detail::StatePlayback{};
    _values.clear();
    if (!_controller) return;
    for (const auto& parameter : _controller->Parameters()) _values.push_back(parameter.defaultValue);
    const int state = _controller->DefaultState();
    if (state >= 0) {
        _current = detail::StatePlayback::Enter(_controller->States()[static_cast<std::size_t>(state)], state, 0);
    }
}

std::string Animator::Describe() const {
    const std::string controller = _controller ? " (controller '" + _controller->Name() + "')" : "";
    return "Animator on '" + GameObject().Name() + "'" + controller;
}

// Needs a controller and a playback whose state index is valid in it; neither is checked here, so
// callers test for them first.
const AnimatorControllerState& Animator::Definition(const detail::StatePlayback& playback) const {
    return _controller->States()[static_cast<std::size_t>(playback.state)];
}

// `call` is the public method's name and only serves the message. Both failures end in -1, which
// Play and CrossFade turn into false without touching what is playing.
int Animator::StateIndex(std::string_view stateName, const char* call) const {
    if (!_controller) {
        Log::Error(Describe() + ": " + call + "(\"" + std::string(stateName) +
                       "\") without a controller; set one with SetController or the component's \"controller\" field",
                   this);
        return -1;
    }
    const int index = _controller->FindState(stateName);
    if (index < 0) {
        Log::Error(Describe() + ": " + call + ": no state named '" + std::string(stateName) + "' (states: " +
                       _controller->StateNames() + "); add it to the controller or fix the name",
                   this);
    }
    return index;
}

// A fade of 0 makes Begin switch immediately, dropping a running fade. Playing the state that is
// already current restarts it. The object itself changes at the next Step, when the pose is
// applied.
bool Animator::Play(std::string_view stateName, float normalizedTime) {
    const int index = StateIndex(stateName, "Play");
    if (index < 0) return false;
    Begin(index, 0, normalizedTime);
    return true;
}

bool Animator::CrossFade(std::string_view stateName, float fadeSeconds, float normalizedTime) {
    const int index = StateIndex(stateName, "CrossFade");
    if (index < 0) return false;
    // Lets a caller ask for the same fade every frame: without this each call would begin the fade
    // again and it would never finish.
    if (_fade.active && _fade.next.state == index) return true;
    Begin(index, fadeSeconds, normalizedTime);
    return true;
}

void Animator::Begin(int state, double fadeSeconds, float normalizedTime) {
    const AnimatorControllerState& to = _controller->States()[static_cast<std::size_t>(state)];
    const detail::StatePlayback next = detail::StatePlayback::Enter(to, state, normalizedTime);
    // A NaN duration ends up here as well, so an active fade has a duration above 0 and ApplyPose
    // can divide by it.
    if (!(fadeSeconds > 0)) {
        _current = next;
        _fade = Fade{};
        return;
    }
    Fade fade;
    fade.active = true;
    fade.next = next;
    fade.duration = fadeSeconds;
    const float toTime = next.SampleTime(to);
    if (_fade.active) {
        // Interrupted: the pose reached so far, whatever mixed it, is where the new fade starts.
        std::vector<const AnimationClip*> clips = {Definition(_fade.next).clip.get(), to.clip.get()};
        if (_fade.sourceLive) clips.push_back(Definition(_current).clip.get());
        if (_fade.frozen) clips.push_back(_fade.frozen.get());
        // Freeze still looks at the old _fade to tell its frozen clip from the others, so the new
        // fade may be stored only at the end of this method.
        fade.frozen = Freeze(clips, nullptr, *to.clip, toTime);
        fade.sourceLive = false;
        // From now on B only stands as the state being left, for the state queries. With
        // sourceLive off it is neither advanced nor mixed; the frozen pose takes its place.
        _current = _fade.next;
    } else {
        // What only the new state drives fades in from its present value, not from nothing.
        fade.frozen = Freeze({to.clip.get()}, Definition(_current).clip.get(), *to.clip, toTime);
    }
    _fade = std::move(fade);
}

// Builds a clip of length 0 with one key for each property that `clips` drive and `except` does
// not. The values are those on the object now, not ones sampled from the clips. If the current
// clip drives X and the new one X and alpha, only alpha is frozen, because X fades from the live
// source. `toward` and `towardTime` serve only to choose between equivalent Euler angles.
std::shared_ptr<const AnimationClip> Animator::Freeze(const std::vector<const AnimationClip*>& clips,
                                                      const AnimationClip* except, const AnimationClip& toward,
                                                      float towardTime) const {
    std::set<Key> keys;
    for (const AnimationClip* clip : clips) {
        for (const auto& binding : clip->Curves()) keys.insert({binding.property, binding.floatName});
    }
    if (except != nullptr) {
        for (const auto& binding : except->Curves()) keys.erase({binding.property, binding.floatName});
    }
    // Tracks by the part they move now: mirrored while the pose is, but the old frozen
    // pose holds real values at real paths already.
    std::set<std::pair<std::string, TrackProperty>> parts;
    auto partsOf = [&](const AnimationClip& clip) {
        const bool mirror = Mirrored() && &clip != _fade.frozen.get();
        std::vector<std::pair<std::string, TrackProperty>> out;
        for (const auto& track : clip.Tracks()) {
            out.emplace_back(mirror ? MirrorPath(track.Path()) : track.Path(), track.Property());
        }
        return out;
    };
    for (const AnimationClip* clip : clips) {
        for (auto& part : partsOf(*clip)) parts.insert(std::move(part));
    }
    if (except != nullptr) {
        for (const auto& part : partsOf(*except)) parts.erase(part);
    }
    // Null tells ApplyPose that there is nothing to hold.
    if (keys.empty() && parts.empty()) return nullptr;
    auto frozen = std::make_shared<AnimationClip>("frozen pose", 0.0f);
    for (const auto& [path, property] : parts) {
        SceneObject* object = ui::FindByPath(GameObject(), path);
        if (object == nullptr) continue;  // ApplyPose reports it
        const Transform& at = object->GetTransform();
        TrackKey key;
        // Both fields are filled, but a track uses just the one that fits its property, so the
        // position stored in a rotation key has no effect.
        key.rotation = at.LocalRotation();
        key.vector = property == TrackProperty::LocalScale ? at.LocalScale() : at.LocalPosition();
        frozen->SetTrack(TransformTrack(path, property, {key}));
    }
    for (const auto& [property, floatName] : keys) {
        float value = 0;
        if (property == AnimatedProperty::Alpha) {
            const IAlphaTarget* target = AlphaTarget();
            const auto kept = _floats.find("alpha");
            // What the object shows comes first, then the last value kept here, then 1, the same
            // starting point PoseMixer uses for an alpha nobody has set.
            value = target != nullptr ? target->Alpha() : kept != _floats.end() ? kept->second : 1.0f;
        } else if (property == AnimatedProperty::Float) {
            const auto kept = _floats.find(floatName);
            value = kept != _floats.end() ? kept->second : 0.0f;
        } else {
            value = TransformValue(GetTransform(), property);
        }
        if (IsEuler(property)) {
            // Angles read back lie in [0, 360): take the turn nearest the destination, so a
            // fade from -30 (read as 330) to 10 degrees turns 40 degrees, not 320.
            for (const auto& binding : toward.Curves()) {
                if (binding.property != property) continue;
                const float target = binding.curve.Evaluate(towardTime);
                // For 330 heading to 10, (10 - 330) / 360 is about -0.89 and rounds to -1, so 330
                // becomes -30. Whole turns leave the visible rotation as it is.
                value += 360.0f * std::round((target - value) / 360.0f);
            }
        }
        frozen->SetCurve(property, AnimationCurve({{0, value}}), floatName);
    }
    return frozen;
}

void Animator::LateUpdate() {
    if (!_controller || _current.state < 0) return;
    const Time& time = Engine::Current().GetTime();
    // Unscaled time lets an animator run on while game time is slowed or paused; _speed applies in
    // both modes.
    const double frame = _updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    Step(frame * _speed);
}

// The order matters. Times advance first so that transitions see the new ones, transitions come
// before the pose so that a switch without a fade shows in the same frame, and events go out last
// because their handlers may start other states or change the controller.
void Animator::Step(double seconds) {
    const auto hold = _controller;  // a handler may set another controller while these events are delivered
    static const std::vector<AnimationEvent> kSilent;
    // Holds pointers into the controller's event lists, which `hold` keeps valid until Deliver has
    // finished.
    std::vector<const AnimationEvent*> passed;
    if (!_fade.active || _fade.sourceLive) {
        // Once a fade has begun the state fading out is silent: a kick cut short by a
        // stagger lands no hit and sends nobody back to idle.
        const auto& events = _fade.active ? kSilent : *_eventsOfState[static_cast<std::size_t>(_current.state)];
        _current.Advance(Definition(_current), seconds * SpeedMultiplier(Definition(_current)), events, passed);
    }
    if (_fade.active) {
        _fade.next.Advance(Definition(_fade.next), seconds * SpeedMultiplier(Definition(_fade.next)),
                           *_eventsOfState[static_cast<std::size_t>(_fade.next.state)], passed);
        // A fade runs on the animator's speed but not on the state's multiplier. At speed 0.5 a
        // fade of 0.2 seconds takes 0.4 seconds of frame time.
        _fade.elapsed += seconds;
        if (_fade.elapsed >= _fade.duration) {
            // The new state has already advanced by this whole step, so it carries on without a
            // jump. Its own transitions can be tried right away, in the TryTransitions below.
            _current = _fade.next;
            _fade = Fade{};
        }
    }
    TryTransitions();
    ApplyPose();
    Deliver(passed);
}

// All conditions must hold, and a transition without any holds at once. Greater and Less are
// strict, so 3 is not greater than 3, and Equals compares exactly, which matters for float
// parameters.
bool Animator::Holds(const AnimatorTransition& transition) const {
    for (const auto& condition : transition.conditions) {
        const double value = _values[static_cast<std::size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::Trigger: holds = value != 0; break;
            case ConditionMode::Equals: holds = value == condition.threshold; break;
            case ConditionMode::NotEquals: holds = value != condition.threshold; break;
            case ConditionMode::Greater: holds = value > condition.threshold; break;
            case ConditionMode::Less: holds = value < condition.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Starts at most one transition per step, the first in list order that holds, with those from any
// state ahead of the current state's own.
void Animator::TryTransitions() {
    auto fire = [this](const AnimatorTransition& transition) {
        for (const auto& condition : transition.conditions) {
            // Only the triggers of the transition that fires are used up. Others stay set until a
            // transition takes them, ResetTrigger clears them or the animator is reset.
            if (condition.mode == ConditionMode::Trigger) _values[static_cast<std::size_t>(condition.parameter)] = 0;
        }
        Begin(transition.destination, transition.fade, 0);
    };
    // During a fade the state being entered counts as the present one. Otherwise an any-state
    // transition whose Bool stays true would begin again on every step and never arrive.
    const int heading = _fade.active ? _fade.next.state : _current.state;
    for (const auto& transition : _controller->AnyStateTransitions()) {
        if (transition.destination == heading && !transition.canTransitionToSelf) continue;
        if (Holds(transition)) return fire(transition);
    }
    // A running fade can be interrupted by any-state transitions alone; a state's own transitions
    // wait until the fade is over.
    if (_fade.active) return;
    const AnimatorControllerState& state = Definition(_current);
    for (const auto& transition : state.transitions) {
        // With an exit time of 0.9, a state at 0.85 is passed over this time and asked again next
        // step. If the transition has no conditions, reaching that time is enough to fire it.
        if (transition.exitTime && _current.NormalizedTime(state) < *transition.exitTime) continue;
        if (Holds(transition)) return fire(transition);
    }
}

IAlphaTarget* Animator::AlphaTarget() const { return GameObject().GetComponent<IAlphaTarget>(); }

// Outside a fade the current clip is mixed at weight 1. During one, the old side gets 1 - w and
// the new side w: 0.05 seconds into a fade of 0.2 that is 0.75 and 0.25. A property driven on one
// side only blends with its present value for the rest.
void Animator::ApplyPose() {
    PoseMixer mixer;
    bool alpha = false;
    const bool mirror = Mirrored();
    auto add = [&](const AnimationClip& clip, float time, float weight, bool mirrored) {
        // Skipping the clip here, not just in the mixer, also keeps `alpha` false for a clip that
        // adds nothing to this pose.
        if (!(weight > 0)) return;
        mixer.Add(clip, time, weight, mirrored);
        alpha = alpha || DrivesAlpha(clip);
    };
    if (!_fade.active) {
        add(*Definition(_current).clip, _current.SampleTime(Definition(_current)), 1, mirror);
    } else {
        const float w = static_cast<float>(std::clamp(_fade.elapsed / _fade.duration, 0.0, 1.0));
        // The live source and the frozen clip may both take part at 1 - w, since Freeze left out
        // what the source was driving when the fade began.
        if (_fade.sourceLive) {
            add(*Definition(_current).clip, _current.SampleTime(Definition(_current)), 1 - w, mirror);
        }
        if (_fade.frozen) add(*_fade.frozen, 0, 1 - w, false);  // real values at real paths
        add(*Definition(_fade.next).clip, _fade.next.SampleTime(Definition(_fade.next)), w, mirror);
    }
    if (mixer.Empty()) return;
    // The component is looked up only when a mixed clip drives alpha. Without such a component the
    // value stays in _floats, where FloatValue can read it.
    IAlphaTarget* target = alpha ? AlphaTarget() : nullptr;
    if (target != nullptr) _floats["alpha"] = target->Alpha();  // blend from what it shows now
    mixer.Apply(GetTransform(), _floats, [this](const std::string& path, const AnimationClip& clip) {
        _missingParts(Describe(), this, path, clip, GameObject().Name());
    });
    if (target != nullptr) target->SetAlpha(_floats["alpha"]);
}

void Animator::Deliver(const std::vector<const AnimationEvent*>& passed) {
    auto guarded = [this](const AnimationEvent& event, auto&& call) {
        LogIfThrows(call, this, "animation event '" + event.functionName + "'");
    };
    for (const AnimationEvent* event : passed) {
        // Checked again for each event, because the handler of an earlier one may have disabled or
        // destroyed this object; the remaining events are then dropped.
        if (IsDestroying() || !IsActiveAndEnabled()) return;
        bool heard = false;
        for (const auto& component : GameObject().Components()) {
            auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get());
            if (receiver == nullptr || component->IsDestroying()) continue;
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            // A receiver that is not a Behaviour has no enabled state to ask about, so it is
            // called regardless.
            if (behaviour != nullptr && !behaviour->IsActiveAndEnabled()) continue;
            heard = true;
            guarded(*event, [&] { receiver->OnAnimationEvent(*event); });
        }
        const Listeners listeners = *_listeners;  // a copy: handlers may subscribe or dispose
        for (const auto& listener : listeners) {
            // The copied list still holds a listener that an earlier handler disposed of during
            // this pass; its `alive` flag is what stops it from being called.
            if (!listener->alive || listener->functionName != event->functionName) continue;
            heard = true;
            guarded(*event, [&] { listener->handler(*event); });
        }
        // The name enters the set only when nobody heard the event, so there is one warning per
        // function name until SetController empties the set.
        if (!heard && _warnedUnheard.insert(event->functionName).second) {
            Log::Warning(Describe() + ": event '" + event->functionName + "' of clip '" + event->clipName +
                             "' has no receiver; add a component implementing eng::AnimationEventReceiver to the "
                             "object or subscribe with Animator::OnEvent",
                         this);
        }
    }
}

// The subscription lasts until the returned Disposable is disposed or the animator goes away.
// Function names are compared exactly, and an empty handler throws at once instead of failing when
// the event comes.
rx::Disposable Animator::OnEvent(std::string functionName, std::function<void(const AnimationEvent&)> handler) {
    if (!handler) throw ArgumentNullException("handler");
    auto listener = std::make_shared<Listener>(Listener{std::move(functionName), std::move(handler), true});
    _listeners->push_back(listener);
    std::weak_ptr<Listeners> weakList = _listeners;
    std::weak_ptr<Listener> weakListener = listener;
    // Weak pointers keep the Disposable from prolonging the life of the list or the handler.
    // Disposing after the animator is gone, or a second time, finds nothing left to remove.
    return rx::Disposable::Create([weakList, weakListener] {
        auto disposed = weakListener.lock();
        if (!disposed) return;
        // Cleared before the erase, so a delivery in progress that works on its own copy of the
        // list sees it too.
        disposed->alive = false;
        if (auto list = weakList.lock()) std::erase(*list, disposed);
    });
}

// Gives -1 with a warning for a missing controller, an unknown name or a type that does not match
// exactly; an Int is not readable as a Float. For a wrong type the warning names the accessors
// that fit.
int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, const char* call) const {
    const std::string said = std::string(call) + "(\"" + std::string(name) + "\")";
    if (!_controller) {
        Log::Warning(Describe() + ": " + said +
                         " without a controller; set one with SetController or the component's \"controller\" field",
                     this);
        return -1;
    }
    const int index = _controller->FindParameter(name);
    if (index < 0) {
        Log::Warning(Describe() + ": " + said + ": no such parameter (parameters: " + _controller->ParameterNames() +
                         "); add it to the controller's \"parameters\" or fix the name",
                     this);
        return -1;
    }
    const AnimatorParameterType actual = _controller->Parameters()[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        Log::Warning(Describe() + ": " + said + ": the parameter is a " +
                         std::string(AnimatorParameterTypeName(actual)) + ", not a " +
                         std::string(AnimatorParameterTypeName(type)) + "; use " + std::string(AccessorsOf(actual)),
                     this);
        return -1;
    }
    return index;
}

// A failed lookup leaves all values unchanged. A stored value has its effect when transitions,
// speed or mirroring are next evaluated, not during this call.
void Animator::Set(std::string_view name, AnimatorParameterType type, double value, const char* call) {
    const int index = ParameterIndex(name, type, call);
    if (index >= 0) _values[static_cast<std::size_t>(index)] = value;
}

// A failed lookup reads as 0, which the public getters turn into false, 0 or 0.0.
double Animator::Get(std::string_view name, AnimatorParameterType type, const char* call) const {
    const int index = ParameterIndex(name, type, call);
    return index >= 0 ? _values[static_cast<std::size_t>(index)] : 0.0;
}

// A trigger is a value of 1 that waits to be used, so setting it twice before a transition takes
// it still fires only one.
void Animator::SetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 1, "SetTrigger"); }
void Animator::ResetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 0, "ResetTrigger"); }
void Animator::SetBool(std::string_view name, bool value) {
    Set(name, AnimatorParameterType::Bool, value ? 1 : 0, "SetBool");
}
bool Animator::GetBool(std::string_view name) const { return Get(name, AnimatorParameterType::Bool, "GetBool") != 0; }
void Animator::SetFloat(std::string_view name, float value) {
    Set(name, AnimatorParameterType::Float, value, "SetFloat");
}
float Animator::GetFloat(std::string_view name) const {
    return static_cast<float>(Get(name, AnimatorParameterType::Float, "GetFloat"));
}
void Animator::SetInteger(std::string_view name, int value) {
    Set(name, AnimatorParameterType::Int, value, "SetInteger");
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(Get(name, AnimatorParameterType::Int, "GetInteger"));
}

// Asks without a warning and accepts any type, so a true answer does not promise that a particular
// getter will fit.
bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->FindParameter(name) >= 0;
}

// Read afresh for every pose, so changing the Bool mirrors the figure from the next step on, even
// in the middle of a state.
bool Animator::Mirrored() const {
    return _mirrorParameter >= 0 && _values[static_cast<std::size_t>(_mirrorParameter)] != 0;
}

double Animator::SpeedMultiplier(const AnimatorControllerState& state) const {
    if (state.speedParameter < 0) return 1;
    // A parameter of -0.5 counts as 0 and holds the state still, while a fade it takes part in
    // goes on.
    return std::max(0.0, _values[static_cast<std::size_t>(state.speedParameter)]);  // no reverse playback
}

void Animator::SetSpeed(float speed) {
    // The negated comparison also refuses NaN, which would otherwise spread into every playback
    // time.
    if (!(speed >= 0) || !std::isfinite(speed)) {
        throw std::invalid_argument(Describe() + ": SetSpeed(" + std::to_string(speed) +
                                    "): a speed must be 0 or more (reverse playback is not supported; 0 pauses)");
    }
    _speed = speed;
}

AnimatorStateInfo Animator::InfoOf(const detail::StatePlayback& playback) const {
    const AnimatorControllerState& state = Definition(playback);
    AnimatorStateInfo info;
    info.name = state.name;
    info.fullPath = state.fullPath;
    info.shortNameHash = state.shortNameHash;
    info.fullPathHash = state.fullPathHash;
    info.normalizedTime = playback.NormalizedTime(state);
    info.length = state.clip->Length();
    info.speed = state.speed;
    info.speedMultiplier = static_cast<float>(SpeedMultiplier(state));
    info.loop = state.loop;
    return info;
}

// During a fade this is still the state being left; the one being entered comes from
// GetNextAnimatorStateInfo, which gives an empty info when no fade is running.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    CheckLayer(layer, Describe());
    if (!_controller || _current.state < 0) return {};
    return InfoOf(_current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    CheckLayer(layer, Describe());
    if (!_fade.active) return {};
    return InfoOf(_fade.next);
}

bool Animator::IsInTransition(int layer) const {
    CheckLayer(layer, Describe());
    return _fade.active;
}

std::vector<std::shared_ptr<const AnimationClip>> Animator::Clips() const {
    return _controller ? _controller->Clips() : std::vector<std::shared_ptr<const AnimationClip>>{};
}

std::optional<float> Animator::FloatValue(std::string_view name) const {
    auto it = _floats.find(name);
    if (it == _floats.end()) return std::nullopt;
    return it->second;
}

// Unless told to keep its state, the animator comes back in the default state with default
// parameters, so triggers set before it was disabled are lost.
void Animator::OnDisable() {
    if (!_keepStateOnDisable) Reset();
}

void Animator::CopyFrom(const Animator& other) {
    if (&other == this) return;
    // Has to come first: it resets _values to the controller's defaults, and the assignment below
    // then puts the other's values in. The copy begins in the default state, since playback and
    // fade are not taken over, and neither are listeners.
    SetController(other._controller);
    _speed = other._speed;
    _updateMode = other._updateMode;
    _keepStateOnDisable = other._keepStateOnDisable;
    _values = other._values;
}

}  // namespace eng
