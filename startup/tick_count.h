#pragma once
// A millisecond tick for bookkeeping of when work began.
#include <chrono>
#include <cstdint>

namespace Nimbrel::Common {

// The low 31 bits of a monotonic millisecond tick: never negative, wraps after ~24.8 days.
inline std::int32_t TickCount31() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(ms) & 0x7FFFFFFFu);
}

}  // namespace Nimbrel::Common
