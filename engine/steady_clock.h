#pragma once
// The default clock of the services that stamp what they record (audio, haptics,
// analytics): seconds since it was made, on the steady clock.
#include <chrono>
#include <functional>

namespace eng {

inline std::function<double()> SteadyClockFromNow() {
    const auto start = std::chrono::steady_clock::now();
    return [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

}  // namespace eng
