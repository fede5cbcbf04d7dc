#pragma once
// The error lines the broadcaster and its argument carrier write through NimbrelLog.
#include <string>
#include <vector>

#include "engine/support/log_capture.h"
#include "utils/nimbrel_log.h"

namespace broadcaster_test {

// Every error message `log` has heard, in order.
inline std::vector<std::string> ErrorLines(const dwtest::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& m : log.OfType(eng::LogType::Error)) out.push_back(m.condition);
    return out;
}

// What a test expects to have been logged: `lines`, or nothing when the build drops
// NimbrelLog's writes.
inline std::vector<std::string> Logged(std::vector<std::string> lines) {
    return Nimbrel::Utils::NimbrelLog::WritesEnabled ? lines : std::vector<std::string>{};
}

}  // namespace broadcaster_test
