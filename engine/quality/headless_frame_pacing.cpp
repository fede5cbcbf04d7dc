/*
 * Forwards both pacing values unchanged to the headless driver, which the adapter does not own.
 */
#include "engine/quality/headless_frame_pacing.h"

#include "engine/platform/headless_driver.h"

namespace eng::quality {

void HeadlessFramePacing::ApplyFramePacing(int framesPerSecond, int vSyncCount) {
    _driver.SetFramePacing(framesPerSecond, vSyncCount);
}

}  // namespace eng::quality
