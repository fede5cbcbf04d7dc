/*
 * Adds the local zone's UTC offset, looked up for the current instant on each call, to the Unix
 * time and shifts the sum to count from year 1.
 */
#include "core/extensions/seconds_now.h"

#include <ctime>

namespace Corvane::Common::Utils {

double Time::SecondsSinceYearOne(std::chrono::system_clock::time_point now, std::chrono::seconds utcOffset) {
    using namespace std::chrono;
    // In whole seconds: year 1 lies further from 1970 than the clock's nanoseconds can reach.
    const sys_days yearOne{year{1} / January / 1};
    // Year 1 lies before 1970, so its epoch time is negative; negated, it gives 719162 days *
    // 86400 = 62135596800.
    const seconds unixEpochSinceYearOne = -duration_cast<seconds>(yearOne.time_since_epoch());
    return static_cast<double>((unixEpochSinceYearOne + utcOffset).count()) +
           duration<double>(now.time_since_epoch()).count();
}

double Time::SecondsNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    return SecondsSinceYearOne(now, std::chrono::seconds(local.tm_gmtoff));
}

}  // namespace Corvane::Common::Utils
