#pragma once
// The loading bar's crawl across the share of tasks that report no progress of their own.
#include <functional>

#include "engine/async/task.h"

namespace Nimbrel::HyperCasualTemplate::Initialization {

// A main-loop routine with its own clock starting at 0: each frame while the clock is below
// `duration` it calls `set` with the straight line from `from` to `to` at clock ÷ duration,
// waits a frame and adds that frame's game time; then it calls `set(to)` and ends. A
// duration of 0 or less calls `set(to)` at once. Start it with eng::async::StartRoutine and
// keep the handle: disposing it stops the crawl where it stands.
eng::async::Task<> CrawlFill(std::function<void(float)> set, float from, float to, float duration);

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
