#pragma once
// The headless driver as the quality settings' frame pacing.
#include "engine/quality/frame_pacing.h"

namespace eng {
class HeadlessDriver;
}

namespace eng::quality {

// Hands the rate and the vertical-sync count to HeadlessDriver::SetFramePacing, which
// records them and lets the rate choose the simulated frame time. The driver must outlive it.
class HeadlessFramePacing final : public IFramePacing {
public:
    explicit HeadlessFramePacing(HeadlessDriver& driver) : _driver(driver) {}
    void ApplyFramePacing(int framesPerSecond, int vSyncCount) override;

private:
    HeadlessDriver& _driver;
};

}  // namespace eng::quality
