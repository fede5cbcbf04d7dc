#pragma once
// The tween service: values moved from where they are to where they should be over
// time, with easing, delays, loops and callbacks.
//
// When they advance: tweens belong to the running engine's main loop and advance in
// step 4 of the frame (engine/engine.h), from the main loop's per-frame stream, after
// Update and after routines and timers, before LateUpdate (so animators, which advance in
// LateUpdate, are applied after them). A tween advances from the frame after the one it
// was made in, so its duration is counted from the end of the frame that made it.
// Game-time tweens follow Time::timeScale; unscaled ones follow real time.
//
// Lifecycle of one tween, in order: made (nothing written) -> delay runs -> the start
// value is read -> each advance writes the eased value, then OnUpdate, then OnStepComplete
// for each pass it ended -> the last pass ends: the end value is written, OnUpdate,
// OnStepComplete, OnComplete -> its callbacks are freed.
// Killing it ends it at once (with completion: end value, then OnComplete; without:
// nothing more is written or called); either way its callbacks are freed at the kill.
// A tween whose target is destroyed (or being destroyed this frame) is dropped at its
// next advance or kill without writing to the target or calling OnComplete.
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/tween/alpha_target.h"
#include "engine/tween/tween.h"

namespace eng {

class Object;
class Transform;

namespace detail {
class TweenTrack;
}

// Static facade over the current engine's tweens; main thread only. The factories throw
// InvalidOperationException when no engine (main loop) is running, and
// std::invalid_argument for a negative or non-finite duration. A duration of 0 jumps to
// the end value at the first advance after the delay, whatever the loops.
class Tweens {
public:
    // Fades `target` from its alpha at the start to `to`. The target must be a component
    // (eng::Object): its destruction stops the tween. Throws InvalidOperationException
    // for any other IAlphaTarget.
    static Tween Alpha(IAlphaTarget& target, float to, double duration);
    // The local scale of `transform`'s object, from its value at the start to `to`.
    static Tween Scale(Transform& transform, glm::vec3 to, double duration);
    // The local position (relative to the parent) / the world position.
    static Tween LocalPosition(Transform& transform, glm::vec3 to, double duration);
    static Tween Position(Transform& transform, glm::vec3 to, double duration);
    // Calls `setter` with values from `from` to `to`; tie it to an object with SetTarget
    // when `setter` reaches into one. Throws ArgumentNullException for an empty setter.
    static Tween Float(float from, float to, double duration, std::function<void(float)> setter);

    // Ends the tween `id`: with `complete`, its end value is written (the end of its last
    // pass; for an endless tween the end of the pass it is in) and OnComplete runs.
    // Returns false when no such tween is running (finished, killed, or id 0).
    static bool Kill(int id, bool complete = false);
    // Kills every tween whose target is `target`, or a component of `target` when it is
    // a scene object, in the order they were made. Returns how many were killed.
    static int KillTweensOf(const Object& target, bool complete = false);
    // Kills every running tween. Returns how many were killed.
    static int KillAll(bool complete = false);

    // Whether the tween `id` is still running (delays included).
    static bool IsActive(int id);
    // Running tweens of the current engine (0 when none is running).
    static int ActiveCount();

private:
    static Tween Make(std::unique_ptr<detail::TweenTrack> track, double duration, Object* target, const char* factory);
};

}  // namespace eng
