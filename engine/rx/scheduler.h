#pragma once
// The clock and timer queue that time-based operators run on. The engine's
// main loop provides one for game time and one for unscaled time.
#include <functional>

#include "engine/rx/disposable.h"

namespace eng::rx {

// A clock with a timer queue, run on the main thread.
class IScheduler {
public:
    virtual ~IScheduler() = default;
    // Seconds on this scheduler's clock.
    virtual double Now() const = 0;
    // Runs `action` on the main loop once `delaySeconds` have passed; disposing cancels it.
    virtual Disposable Schedule(double delaySeconds, std::function<void()> action) = 0;
};

// The running main loop's game-time scheduler (it follows the time scale). Throws
// InvalidOperationException when no main loop runs.
IScheduler& MainThreadScheduler();
// The running main loop's unscaled-time scheduler, for fades and timers that must go
// on while the game is paused. Throws InvalidOperationException when no main loop runs.
IScheduler& MainThreadIgnoreTimeScaleScheduler();

}  // namespace eng::rx
