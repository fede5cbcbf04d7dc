/*
 * Starts a timed deactivation on enable and cancels it on disable.
 */
#include "gameplay/animation_events/disabler.h"

#include "engine/async/awaiters.h"
#include "engine/scene_object.h"

namespace Nimbrel::HyperCasualTemplate {

void Disabler::OnEnable() {
    // Drops an earlier wait, which could otherwise cut the new delay short.
    _routine.Dispose();
    _routine = eng::async::StartRoutine(
        [](Disabler& self) -> eng::async::Task<> {
            co_await eng::async::Delay(self.delay);
            self.GameObject().SetActive(false);
        }(*this),
        "Disabler");
}

void Disabler::OnDisable() { _routine.Dispose(); }

}  // namespace Nimbrel::HyperCasualTemplate
