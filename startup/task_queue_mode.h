#pragma once
// When a task queue stops by itself; the numbers are part of authored and logged forms.
#include <cstdint>

namespace Nimbrel::Common {

// RunAll runs every task whatever happens; StopOnComplete stops at the first success and
// reports it; StopOnError stops at the first failure and reports it.
enum class TaskQueueMode : std::int32_t { RunAll = 0, StopOnComplete = 1, StopOnError = 2 };

}  // namespace Nimbrel::Common
