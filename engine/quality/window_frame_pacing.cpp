#include "engine/quality/window_frame_pacing.h"

#include "engine/platform/window_driver.h"

namespace eng::quality {

void WindowFramePacing::ApplyFramePacing(int framesPerSecond, int vSyncCount) {
    _driver.SetTargetFrameRate(framesPerSecond);
    // A renderer that cannot wait for the display keeps the rate by sleeping instead,
    // so a refused vertical sync needs no further handling here.
    _driver.SetVSync(vSyncCount > 0);
}

}  // namespace eng::quality
