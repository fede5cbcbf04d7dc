#pragma once
// How a manager that cannot start tells the start-up, which would otherwise wait for its
// contract for ever.
#include <string_view>

namespace Nimbrel::Utils {

// Raises BroadcasterEventCodes::ManagerFailed with `manager` and `reason` (both copied)
// on the broadcaster's default collection. Call it before the manager gives up.
void ReportManagerFailure(std::string_view manager, std::string_view reason);

}  // namespace Nimbrel::Utils
