// The game flow's analytics hooks: each event under its name with the level number, only
// once the service is initialized, and in the log when asked.
#include "gameplay/analytics_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics/analytics.h"
#include "engine/support/log_capture.h"
#include "utils/nimbrel_log.h"

namespace {

using Nimbrel::HyperCasualTemplate::AnalyticsTracker;
using Track = AnalyticsTracker::Track;

TEST(AnalyticsTracker, EachHookRecordsItsEventWithTheLevelOnceTheServiceIsInitialized) {
    eng::Analytics analytics;
    Track::LevelStart(1);
    EXPECT_TRUE(analytics.Events().empty()) << "not initialized";

    AnalyticsTracker::Initialize();
    Track::LevelStart(3);
    Track::LevelWin(3);
    Track::PlayerLevel(4);
    Track::LevelFail(4);
    std::vector<std::string> names;
    for (const auto& e : analytics.Events()) names.push_back(e.name + " " + std::to_string(e.value));
    EXPECT_EQ(names, (std::vector<std::string>{"Level_start 3", "Level_win 3", "Player_level 4", "Level_fail 4"}));
}

TEST(AnalyticsTracker, WithoutAServiceTheHooksDoNothing) {
    ASSERT_EQ(eng::Analytics::TryCurrent(), nullptr);
    AnalyticsTracker::Initialize();
    Track::LevelWin(2);  // nothing to record into, nothing thrown
    eng::Analytics later;
    EXPECT_FALSE(later.IsInitialized());
}

// The shipped build compiles the game's log out, so there the switch writes nothing.
TEST(AnalyticsTracker, LogToConsoleWritesEveryRecordedEventToTheLogWhereTheLogIsBuiltIn) {
    eng::Analytics analytics;
    analytics.Initialize();
    dwtest::LogCapture log;
    Track::LogToConsole = true;
    Track::LevelWin(5);
    Track::LogToConsole = false;
    Track::LevelWin(6);
    if (!Nimbrel::Utils::NimbrelLog::WritesEnabled) {
        EXPECT_TRUE(log.OfType(eng::LogType::Log).empty());
        return;
    }
    ASSERT_EQ(log.OfType(eng::LogType::Log).size(), 1u);
    EXPECT_EQ(log.OfType(eng::LogType::Log)[0].condition, "[Analytics] Level_win 5");
}

}  // namespace
