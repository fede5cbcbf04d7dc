/*
 * Clamps measured frame times and plans waits against a running schedule, so a late frame shortens
 * the next wait.
 */
#include "engine/platform/frame_timing.h"

#include <algorithm>
#include <cmath>

namespace eng {

double FrameClock::Tick(double now) {
    if (!_started) {
        _started = true;
        _last = now;
        return _nominal;
    }
    const double delta = now - _last;
    _last = now;
    if (!(delta > 0)) return 0;  // NaN too
    return std::min(delta, _maxDelta);
}

double FramePacer::Delay(double now) {
    if (_period <= 0 || !std::isfinite(now)) return 0;
    if (!_anchored) Reset(now);
    // With period 0.1 and _next 1.0, a frame ending at 1.04 is due again at 1.1 and waits 0.06.
    _next += _period;
    if (now - _next > _period) _next = now;  // hopelessly behind: start the schedule again from here
    return std::max(0.0, _next - now);
}

}  // namespace eng
