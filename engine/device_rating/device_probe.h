#pragma once
// The measurements a device rating is made of.
#include <cstdint>

namespace eng::device {

// Reads one fact about the device each; 0 (or less) means it could not be read.
// The real one is SystemDeviceProbe; tests hand in their own.
class IDeviceProbe {
public:
    virtual ~IDeviceProbe() = default;
    // Work units of the CPU benchmark done per millisecond.
    virtual double CpuWorkPerMillisecond() = 0;
    // Processor cores the game may run on.
    virtual int CoreCount() = 0;
    // Main memory, in megabytes.
    virtual std::int64_t MemoryMegabytes() = 0;
};

}  // namespace eng::device
