#pragma once
// The window driver as the quality settings' frame pacing.
#include "engine/quality/frame_pacing.h"

namespace eng {
class WindowDriver;
}

namespace eng::quality {

// Forwards the pacing to a WindowDriver: the rate to SetTargetFrameRate, any vSyncCount
// above 0 to SetVSync(true) (the display is waited for once per frame: SDL offers no
// longer intervals) and 0 to SetVSync(false). The driver must outlive it.
class WindowFramePacing final : public IFramePacing {
public:
    explicit WindowFramePacing(WindowDriver& driver) : _driver(driver) {}
    void ApplyFramePacing(int framesPerSecond, int vSyncCount) override;

private:
    WindowDriver& _driver;
};

}  // namespace eng::quality
