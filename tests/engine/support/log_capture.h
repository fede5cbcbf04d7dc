#pragma once
// Records every engine log message while alive.
#include <string>
#include <vector>

#include "engine/log.h"

namespace dwtest {

struct LoggedMessage {
    std::string condition;
    std::string stackTrace;
    eng::LogType type;
};

// Subscribes to the engine log for its lifetime.
class LogCapture {
public:
    LogCapture() {
        _id = eng::Log::AddHandler([this](const std::string& c, const std::string& s, eng::LogType t) {
            messages.push_back({c, s, t});
        });
    }
    ~LogCapture() { eng::Log::RemoveHandler(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Messages of `type` received so far.
    std::vector<LoggedMessage> OfType(eng::LogType type) const {
        std::vector<LoggedMessage> out;
        for (const auto& m : messages) {
            if (m.type == type) out.push_back(m);
        }
        return out;
    }

    std::vector<LoggedMessage> messages;

private:
    int _id = 0;
};

}  // namespace dwtest
