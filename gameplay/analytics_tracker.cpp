/*
 * Passes the game flow's level events to the analytics service through one helper, Send, which
 * looks the service up at each call instead of keeping a pointer.
 */
#include "gameplay/analytics_tracker.h"

#include <string>

#include "engine/analytics/analytics.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

void Send(const char* name, std::int32_t level) {
    auto* analytics = eng::Analytics::TryCurrent();
    // An event the service refuses stops here, so the console shows only what was recorded. The
    // flag is read per event and can be switched while running.
    if (analytics == nullptr || !analytics->Record(name, level)) return;
    if (AnalyticsTracker::Track::LogToConsole) {
        Utils::NimbrelLog::Log("[Analytics] " + std::string(name) + " " + std::to_string(level));
    }
}

}  // namespace

void AnalyticsTracker::Track::LevelStart(std::int32_t level) { Send(EventNames::LevelStart, level); }
void AnalyticsTracker::Track::LevelWin(std::int32_t level) { Send(EventNames::LevelWin, level); }
void AnalyticsTracker::Track::LevelFail(std::int32_t level) { Send(EventNames::LevelFail, level); }
void AnalyticsTracker::Track::PlayerLevel(std::int32_t level) { Send(EventNames::PlayerLevel, level); }

void AnalyticsTracker::Initialize() {
    if (auto* analytics = eng::Analytics::TryCurrent()) analytics->Initialize();
}

}  // namespace Nimbrel::HyperCasualTemplate
