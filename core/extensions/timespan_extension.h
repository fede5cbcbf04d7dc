#pragma once
// Awaiting a time span in a routine.
#include <chrono>

#include "engine/async/awaiters.h"

namespace Corvane::Common::Extensions {

class TimeSpanExtension {
public:
    // An awaiter that waits `span` of game time on the main loop and resumes on the main
    // thread. (A routine may also `co_await` the span itself, with the same effect.)
    template <class Rep, class Period>
    static eng::async::DelayAwaiter GetAwaiter(std::chrono::duration<Rep, Period> span) {
        return eng::async::DelayAwaiter{std::chrono::duration<double>(span).count(), eng::async::TimeKind::Game};
    }
};

}  // namespace Corvane::Common::Extensions
