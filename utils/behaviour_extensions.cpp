#include "utils/behaviour_extensions.h"

#include "engine/async/awaiters.h"
#include "engine/async/main_loop.h"
#include "engine/scene_object.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::Utils::BehaviourExtensions {
namespace {

// Routines of a component go with its object's activity, as they would if the component
// ran them itself: destroyed or deactivated, the timer is over.
bool Runs(const eng::WeakRef<eng::Behaviour>& host) {
    const eng::Behaviour* behaviour = host.Get();
    return behaviour != nullptr && !behaviour->IsDestroying() && behaviour->GameObject().ActiveInHierarchy();
}

}  // namespace

TimerHandle StartBehaviourTimer(eng::Behaviour* component, float delay, std::function<void()> action) {
    return StartBehaviourTimer(component, delay, false, false, std::move(action));
}

TimerHandle StartBehaviourTimer(eng::Behaviour* component, float delay, bool repeatable, std::function<void()> action) {
    return StartBehaviourTimer(component, delay, repeatable, false, std::move(action));
}

TimerHandle StartBehaviourTimer(eng::Behaviour* component, float delay, bool repeatable, bool ignoreTimeScale,
                                std::function<void()> action) {
    if (component == nullptr) return std::nullopt;
    if (!Runs(component)) {
        NimbrelLog::LogWarning("StartBehaviourTimer: '" + component->GameObject().Name() +
                                   "' is inactive or being destroyed, so the timer would never run; start it once "
                                   "the object is active",
                               component);
        return std::nullopt;
    }
    return eng::async::StartRoutine(
        TimerBehaviourRoutine(eng::WeakRef<eng::Behaviour>(component), delay, repeatable, ignoreTimeScale,
                              std::move(action)),
        "BehaviourTimer on " + component->GameObject().Name());
}

eng::async::Task<> TimerBehaviourRoutine(eng::WeakRef<eng::Behaviour> host, float delay, bool repeatable,
                                         bool ignoreTimeScale, std::function<void()> action) {
    const auto clock = ignoreTimeScale ? eng::async::TimeKind::Unscaled : eng::async::TimeKind::Game;
    do {
        const double due = eng::async::MainLoop::Current().Now(clock) + static_cast<double>(delay);
        do {
            co_await eng::async::NextFrame();
            if (!Runs(host)) co_return;
        } while (eng::async::MainLoop::Current().Now(clock) < due);
        if (action) action();
    } while (repeatable && Runs(host));
}

void StopBehaviourTimer(eng::Behaviour* /*component*/, TimerHandle& timer) {
    if (!timer) return;
    // Disposed even when the component is already gone: the routine would end at its next
    // check anyway, and disposing frees what its action holds now.
    timer->Dispose();
    timer.reset();
}

eng::RectTransform* GetScreenRect(const eng::Component* component) {
    return component != nullptr ? component->GameObject().GetComponent<eng::RectTransform>() : nullptr;
}

}  // namespace Nimbrel::Utils::BehaviourExtensions
