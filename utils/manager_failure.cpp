/*
 * Turns a manager's failure into one ManagerFailed broadcast, copying both texts into strings that
 * do not depend on the caller's buffers.
 */
#include "utils/manager_failure.h"

#include <string>

#include "utils/broadcaster.h"
#include "utils/broadcaster_event_codes.h"

namespace Nimbrel::Utils {

void ReportManagerFailure(std::string_view manager, std::string_view reason) {
    Broadcaster::Instance().Invoke(BroadcasterEventCodes::ManagerFailed,
                                   EventParams(std::string(manager), std::string(reason)));
}

}  // namespace Nimbrel::Utils
