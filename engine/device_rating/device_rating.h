#pragma once
// The device-rating service: a score from a CPU benchmark, the core count and the memory.
#include <cstdint>
#include <memory>

#include "engine/device_rating/device_probe.h"
#include "engine/device_rating/i_device_rating.h"

namespace eng::device {

// The part scores of one rating; 0 for a part that could not be measured.
struct DeviceScores {
    double cpu = 0;
    double cores = 0;
    double memory = 0;
    bool operator==(const DeviceScores&) const = default;
};

// Each part is scored against a mid-range phone, which scores 100 on it, and capped at
// kMaxPartScore so one lavish part (a server's memory) cannot carry a weak device; the
// average is taken over the parts that could be measured. Main thread only.
class DeviceRating final : public IDeviceRating {
public:
    // What a mid-range phone measures: benchmark units per millisecond of one core, cores,
    // memory. The core's figure is an estimate, not a measurement on a phone: such a core
    // does roughly 40 % of a current desktop core's work, and desktop cores do about 950.
    static constexpr double kReferenceCpuWorkPerMillisecond = 400;
    static constexpr double kReferenceCores = 8;
    static constexpr double kReferenceMemoryMegabytes = 4096;
    static constexpr double kMaxPartScore = 300;

    // Rates with `probe`; null means a SystemDeviceProbe.
    explicit DeviceRating(std::unique_ptr<IDeviceProbe> probe = nullptr);

    void Rate() override;
    double AverageScore() const override { return _average; }
    // The part scores of the last Rate (all 0 before it).
    const DeviceScores& Scores() const { return _scores; }

private:
    std::unique_ptr<IDeviceProbe> _probe;
    DeviceScores _scores;
    double _average = 0;
};

}  // namespace eng::device
