// The device rating: how part scores combine, what an unmeasurable part does, and the
// real machine giving a score at all.
#include "engine/device_rating/device_rating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/device_rating/cpu_benchmark.h"
#include "engine/device_rating/system_device_probe.h"

namespace {

using eng::device::DeviceRating;
using eng::device::DeviceScores;

// Reports fixed measurements.
class FixedProbe final : public eng::device::IDeviceProbe {
public:
    FixedProbe(double cpu, int cores, std::int64_t memory) : _cpu(cpu), _cores(cores), _memory(memory) {}
    double CpuWorkPerMillisecond() override { return _cpu; }
    int CoreCount() override { return _cores; }
    std::int64_t MemoryMegabytes() override { return _memory; }

private:
    double _cpu;
    int _cores;
    std::int64_t _memory;
};

TEST(DeviceRating, ScoresEachPartAgainstAMidRangePhoneAndAveragesTheMeasuredOnes) {
    // The cases are written as multiples of the reference, so they hold even if the constant is
    // retuned.
    const double phoneCpu = DeviceRating::kReferenceCpuWorkPerMillisecond;
    struct Case {
        const char* name;
        double cpu;
        int cores;
        std::int64_t memory;
        // Each part is a percentage of the reference phone's value, here 8 cores and 4096 MB: 1024
        // MB gives 25. Sixty-four times the memory would give 6400 and is cut to 300. Zero,
        // negative and NaN measurements score 0; NaN needs care, since it compares false with
        // everything.
        DeviceScores parts;
        // Only measured parts are averaged. With memory unknown, 100 and 50 give 150 / 2 = 75, not
        // 150 / 3 = 50. With no part measured the result is 0 and not a division by zero.
        double average;
    };
    const std::vector<Case> cases = {
        {"a mid-range phone", phoneCpu, 8, 4096, {100, 100, 100}, 100},
        {"half of one in every part", phoneCpu / 2, 4, 2048, {50, 50, 50}, 50},
        {"a fast core with little memory", phoneCpu * 2, 8, 1024, {200, 100, 25}, 325.0 / 3},
        {"a server's memory is capped", phoneCpu, 8, 4096 * 64, {100, 100, 300}, 500.0 / 3},
        {"memory unknown: the other two count", phoneCpu, 4, 0, {100, 50, 0}, 75},
        {"only the cores known", 0, 2, -1, {0, 25, 0}, 25},
        {"a benchmark that went wrong", std::numeric_limits<double>::quiet_NaN(), 8, 4096, {0, 100, 100}, 100},
        {"nothing measurable", 0, 0, 0, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRating rating(std::make_unique<FixedProbe>(c.cpu, c.cores, c.memory));
        EXPECT_EQ(rating.AverageScore(), 0) << "nothing before the first rating";
        rating.Rate();
        EXPECT_NEAR(rating.Scores().cpu, c.parts.cpu, 1e-9);
        EXPECT_NEAR(rating.Scores().cores, c.parts.cores, 1e-9);
        EXPECT_NEAR(rating.Scores().memory, c.parts.memory, 1e-9);
        EXPECT_NEAR(rating.AverageScore(), c.average, 1e-9);
    }
}

TEST(DeviceRating, TheRealMachineGivesEveryPartAScore) {
    // With no probe passed in, the rating measures the machine the test runs on, so only bounds
    // can be checked and no exact scores.
    DeviceRating rating;
    rating.Rate();
    EXPECT_GT(rating.Scores().cpu, 0);
    EXPECT_GT(rating.Scores().cores, 0);
    EXPECT_GT(rating.Scores().memory, 0);
    EXPECT_GT(rating.AverageScore(), 0);
    EXPECT_LE(rating.AverageScore(), DeviceRating::kMaxPartScore);
}

TEST(DeviceRating, TheSystemProbeReadsCoresAndMemory) {
    // The argument is the time budget of the CPU benchmark, kept to half a millisecond here.
    eng::device::SystemDeviceProbe probe(std::chrono::microseconds(500));
    EXPECT_GE(probe.CoreCount(), 1);
    EXPECT_GT(probe.MemoryMegabytes(), 0);
    EXPECT_GT(probe.CpuWorkPerMillisecond(), 0);
}

TEST(CpuBenchmark, ABudgetOfNothingIsRefused) {
    // With no time to run in there is no rate to work out, so zero is refused just like a negative
    // budget.
    EXPECT_THROW(eng::device::RunCpuBenchmark(std::chrono::microseconds(0)), std::invalid_argument);
    EXPECT_THROW(eng::device::RunCpuBenchmark(std::chrono::microseconds(-5)), std::invalid_argument);
}

}  // namespace
