#include "engine/device_rating/cpu_benchmark.h"

#include <cstdint>
#include <stdexcept>

namespace eng::device {
namespace {

// Kept out of the optimiser's reach, so every unit's results must really be computed.
volatile std::uint64_t g_integerSink = 0;
volatile double g_floatSink = 0;

void WorkUnit(std::uint64_t seed) {
    std::uint64_t x = seed | 1u;
    double f = static_cast<double>(seed % 97) * 0.01;
    for (int i = 0; i < 256; ++i) {
        // xorshift and a multiply keep the integer units busy ...
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        x *= 0x9E3779B97F4A7C15ull;
        // ... and a bounded polynomial the floating-point ones.
        f = f * (1.0 - f) * 3.7 + static_cast<double>(x & 0xFF) * 1e-6;
        if (f > 1.0) f -= 1.0;
    }
    g_integerSink = g_integerSink + x;
    g_floatSink = g_floatSink + f;
}

}  // namespace

double RunCpuBenchmark(std::chrono::microseconds budget) {
    if (budget.count() <= 0) throw std::invalid_argument("The CPU benchmark needs a budget above 0");
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + budget;
    std::uint64_t units = 0;
    auto now = start;
    // Units are checked against the clock in batches: reading it costs more than a unit.
    do {
        for (int i = 0; i < 16; ++i) WorkUnit(units++);
        now = Clock::now();
    } while (now < end);
    const double milliseconds = std::chrono::duration<double, std::milli>(now - start).count();
    return milliseconds > 0 ? static_cast<double>(units) / milliseconds : 0;
}

}  // namespace eng::device
