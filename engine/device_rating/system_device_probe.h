#pragma once
// The device probe that reads the real machine.
#include <chrono>

#include "engine/device_rating/device_probe.h"

namespace eng::device {

// The CPU benchmark for `benchmarkBudget`, the online cores and the physical memory the
// system reports (through SDL, with the POSIX counts as a fallback).
class SystemDeviceProbe final : public IDeviceProbe {
public:
    explicit SystemDeviceProbe(std::chrono::microseconds benchmarkBudget = std::chrono::milliseconds(5))
        : _budget(benchmarkBudget) {}

    double CpuWorkPerMillisecond() override;
    int CoreCount() override;
    std::int64_t MemoryMegabytes() override;

private:
    std::chrono::microseconds _budget;
};

}  // namespace eng::device
