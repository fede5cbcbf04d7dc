#pragma once
// The local wall-clock time as seconds since the start of year 1, for time stamps.
#include <chrono>

namespace Corvane::Common::Utils {

class Time {
public:
    // The local current date and time minus midnight of 1 January of year 1 (proleptic
    // Gregorian calendar), in seconds.
    static double SecondsNow();
    // The same for a given instant and offset of local time from UTC.
    static double SecondsSinceYearOne(std::chrono::system_clock::time_point now, std::chrono::seconds utcOffset);
};

}  // namespace Corvane::Common::Utils
