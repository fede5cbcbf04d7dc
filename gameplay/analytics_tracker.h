#pragma once
// AnalyticsTracker: the game flow's analytics hooks. Each records its event in the
// current analytics service (eng::Analytics, a log kept on this machine) when there is one
// and it has been initialized; nothing is sent anywhere.
#include <cstdint>

namespace Nimbrel::HyperCasualTemplate {

class AnalyticsTracker {
public:
    // The names events are recorded under.
    struct EventNames {
        static constexpr const char* LevelStart = "Level_start";
        static constexpr const char* LevelFail = "Level_fail";
        static constexpr const char* LevelWin = "Level_win";
        // The level number the player has reached.
        static constexpr const char* PlayerLevel = "Player_level";
    };

    class Track {
    public:
        // Each records one event with `level` (the level number); without an initialized
        // service it does nothing.
        static void LevelStart(std::int32_t level);
        static void LevelWin(std::int32_t level);
        static void LevelFail(std::int32_t level);
        static void PlayerLevel(std::int32_t level);

        // Every recorded event also goes to the log as "[Analytics] <name> <level>".
        static inline bool LogToConsole = false;
    };

    // Starts the current analytics service's recording (none: nothing happens).
    static void Initialize();
};

}  // namespace Nimbrel::HyperCasualTemplate
