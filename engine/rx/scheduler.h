#pragma once
// The clock and timer queue that time-based operators run on. The engine's
// main loop provides one for game time and one for unscaled time.
#include <functional>

#include "engine/rx/disposable.h"

namespace eng::rx {

class IScheduler {
public:
    virtual ~IScheduler() = default;
    // Seconds on this scheduler's clock.
    virtual double Now() const = 0;
    // Runs `action` on the main loop once `delaySeconds` have passed; disposing cancels it.
    virtual Disposable Schedule(double delaySeconds, std::function<void()> action) = 0;
};

}  // namespace eng::rx
