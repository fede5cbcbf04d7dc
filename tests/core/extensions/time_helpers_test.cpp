/*
 * Checks the conversion of a clock time to seconds since year one, and the awaiter that lets a
 * coroutine wait for a chrono duration. The conversion is tested with fixed inputs first and then
 * against the system's local time. The awaiter is driven by hand-made engine frames, so no real
 * time has to pass.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "core/extensions/seconds_now.h"
#include "core/extensions/timespan_extension.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace {

using Corvane::Common::Extensions::TimeSpanExtension;
using Corvane::Common::Utils::Time;
using namespace std::chrono_literals;

TEST(SecondsNow, CountsFromMidnightOfTheFirstOfJanuaryOfYearOne) {
    // 719162 days lie between 0001-01-01 and 1970-01-01 in the proleptic Gregorian calendar.
    const std::chrono::system_clock::time_point unixEpoch{};
    // 719162 days times 86400 seconds gives 62135596800.
    EXPECT_DOUBLE_EQ(Time::SecondsSinceYearOne(unixEpoch, 0s), 62135596800.0);
    // Fractions of a second are kept and the UTC offset is added: 1.5 s plus 2 h, or 7200 s.
    EXPECT_DOUBLE_EQ(Time::SecondsSinceYearOne(unixEpoch + 1500ms, 2h), 62135596800.0 + 1.5 + 7200.0);
}

TEST(SecondsNow, IsTheLocalTimeOfNow) {
    // Read before the call under test and in whole seconds, so it is a lower bound; the 5 seconds
    // allowed below cover the lost fraction and a slow run.
    const std::time_t before = std::time(nullptr);
    const double now = Time::SecondsNow();
    std::tm local{};
    localtime_r(&before, &local);
    // tm_gmtoff is the local offset east of UTC in seconds, daylight saving included.
    const double expected = 62135596800.0 + static_cast<double>(before) + static_cast<double>(local.tm_gmtoff);
    EXPECT_GE(now, expected);
    EXPECT_LT(now, expected + 5);
}

TEST(TimeSpanAwaiter, WaitsTheSpanOnTheGameClock) {
    struct Case {
        double timeScale;
        int framesStillWaiting;  // 0.1 s frames
        int framesDone;
    };
    // At scale 1 a frame adds 0.1 s, so 500 ms take about 5 frames; at 0.5 it adds 0.05 s and they
    // take about 10. The checks sit one frame to either side, since rounding in the summed time
    // may shift the exact frame.
    for (const Case& c : {Case{1.0, 4, 6}, Case{0.5, 9, 11}}) {
        eng::Engine engine;
        engine.GetTime().timeScale = c.timeScale;
        bool resumed = false;
        auto routine = eng::async::StartRoutine([](bool* done) -> eng::async::Task<> {
            co_await TimeSpanExtension::GetAwaiter(500ms);
            *done = true;
        }(&resumed));
        for (int i = 0; i < c.framesStillWaiting; ++i) engine.Frame(0.1);
        EXPECT_FALSE(resumed) << "time scale " << c.timeScale;
        // Continues the count of the first loop, so framesDone is a total and not an addition.
        for (int i = c.framesStillWaiting; i < c.framesDone; ++i) engine.Frame(0.1);
        EXPECT_TRUE(resumed) << "time scale " << c.timeScale;
    }
}

}  // namespace
