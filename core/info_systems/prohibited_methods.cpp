/*
 * Logs one error per offending hook name and does nothing more, so the info is still constructed,
 * or the system still added, after a report.
 */
#include "core/info_systems/prohibited_methods.h"

#include "engine/log.h"

namespace Corvane::Common::InfoSystems {

void ReportProhibitedMethods(std::string_view kind, const std::string& className,
                             const std::vector<std::string_view>& methodNames) {
    const std::string k(kind);
    for (std::string_view name : methodNames) {
        eng::Log::Error("[" + k + "]: Prohibited method declared! " + k + " = " + className + "; methodName = " +
                        std::string(name));
    }
}

}  // namespace Corvane::Common::InfoSystems
