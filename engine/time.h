#pragma once
// The engine's clocks for the current frame.
#include <cstdint>

namespace eng {

struct Time {
    double deltaTime = 0;          // game seconds of this frame (unscaled × timeScale)
    double unscaledDeltaTime = 0;  // real seconds of this frame (the driver's step)
    double smoothDeltaTime = 0;    // moving average of deltaTime
    double timeScale = 1;          // 0 pauses game time; fades and timers on unscaled time go on
    double fixedDeltaTime = 0.02;  // one physics step
    double time = 0;               // game seconds since start (at the start of this frame)
    double fixedTime = 0;          // game seconds at the current physics step
    double unscaledTime = 0;       // unscaled seconds since start, from the frame steps
    double realtimeSinceStartup = 0;  // wall-clock seconds since the engine was made
    std::int64_t frameCount = 0;   // frames begun; the first frame is 1
    double maximumDeltaTime = 0.3333;  // a longer frame runs at most this much game time
    bool inFixedTimeStep = false;
};

}  // namespace eng
