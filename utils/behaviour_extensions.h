#pragma once
// Timers that run on a behaviour, and a behaviour's screen rectangle.
#include <functional>
#include <optional>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace Nimbrel::Utils::BehaviourExtensions {

// A started timer; none when nothing was started.
using TimerHandle = std::optional<eng::async::Routine>;

// Calls `action` once after `delay` seconds of game time.
TimerHandle StartBehaviourTimer(eng::Behaviour* component, float delay, std::function<void()> action);
// The same, again and again while `repeatable`.
TimerHandle StartBehaviourTimer(eng::Behaviour* component, float delay, bool repeatable, std::function<void()> action);
// Calls `action` after `delay` seconds, once or (with `repeatable`) after every further
// `delay`, each measured from the end of the previous call. With `ignoreTimeScale` the
// delay is real time (the engine's unscaled clock, so it runs while the game clock is
// stopped); without, game time. The timer lives as long as the component runs it: it ends
// for good when the component is destroyed or its object is deactivated. A null
// component starts nothing and gives none; so does an inactive object, with a warning.
TimerHandle StartBehaviourTimer(eng::Behaviour* component, float delay, bool repeatable, bool ignoreTimeScale,
                                std::function<void()> action);

// The timer's routine itself: waits frame by frame (at least one frame per round, so a
// zero delay never spins), checks that `host` still runs it, calls `action`.
eng::async::Task<> TimerBehaviourRoutine(eng::WeakRef<eng::Behaviour> host, float delay, bool repeatable,
                                         bool ignoreTimeScale, std::function<void()> action);

// When `timer` is set: stops it so `action` is not called again, and clears it.
void StopBehaviourTimer(eng::Behaviour* component, TimerHandle& timer);

// The screen rectangle of the component's object, or null when it has none.
eng::RectTransform* GetScreenRect(const eng::Component* component);

}  // namespace Nimbrel::Utils::BehaviourExtensions
