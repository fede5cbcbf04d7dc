/*
 * Turns the probe's readings into capped part scores and averages those that could be measured.
 */
#include "engine/device_rating/device_rating.h"

#include <algorithm>
#include <cmath>

#include "engine/device_rating/system_device_probe.h"

namespace eng::device {
namespace {

// `measured` against `reference` on the 100-for-a-mid-range-phone scale; 0 when unmeasured.
double PartScore(double measured, double reference) {
    // The negated comparison also catches NaN, which a plain `measured <= 0` would let through.
    if (!(measured > 0) || !std::isfinite(measured)) return 0;
    // Six cores against 8 score 75; 32768 MB against 4096 would score 800 and is cut to 300.
    return std::min(measured / reference * 100.0, DeviceRating::kMaxPartScore);
}

}  // namespace

DeviceRating::DeviceRating(std::unique_ptr<IDeviceProbe> probe)
    : _probe(probe ? std::move(probe) : std::make_unique<SystemDeviceProbe>()) {}

void DeviceRating::Rate() {
    _scores.cpu = PartScore(_probe->CpuWorkPerMillisecond(), kReferenceCpuWorkPerMillisecond);
    _scores.cores = PartScore(_probe->CoreCount(), kReferenceCores);
    _scores.memory = PartScore(static_cast<double>(_probe->MemoryMegabytes()), kReferenceMemoryMegabytes);
    double sum = 0;
    int measured = 0;
    for (double part : {_scores.cpu, _scores.cores, _scores.memory}) {
        // An unmeasured part also leaves the divisor: 75, 0 and 125 average to 100.
        if (part > 0) {
            sum += part;
            ++measured;
        }
    }
    _average = measured > 0 ? sum / measured : 0;
}

}  // namespace eng::device
