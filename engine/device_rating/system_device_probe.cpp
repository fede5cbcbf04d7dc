/*
 * Measures the device with the CPU benchmark and SDL, turning to sysconf when SDL reports nothing
 * above 0.
 */
#include "engine/device_rating/system_device_probe.h"

#include <SDL2/SDL_cpuinfo.h>
#include <unistd.h>

#include "engine/device_rating/cpu_benchmark.h"

namespace eng::device {

double SystemDeviceProbe::CpuWorkPerMillisecond() { return RunCpuBenchmark(_budget); }

int SystemDeviceProbe::CoreCount() {
    // SDL answers without being started; it counts the cores the system has online.
    const int cores = SDL_GetCPUCount();
    if (cores > 0) return cores;
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 0;
}

std::int64_t SystemDeviceProbe::MemoryMegabytes() {
    const int megabytes = SDL_GetSystemRAM();
    if (megabytes > 0) return megabytes;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 on failure; 0 tells the rating to leave memory out.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, for platforms with a 32-bit long: 1048576 pages of 4096 bytes
    // make 4096 MB.
    return static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024);
}

}  // namespace eng::device
