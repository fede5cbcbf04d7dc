#pragma once
// The engine's clocks for the current frame.
#include <cstdint>

namespace eng {

// Written by the engine at the start of each frame; timeScale, fixedDeltaTime and
// maximumDeltaTime are the settings game code may change.
struct Time {
    double deltaTime = 0;          // game seconds of this frame: unscaled × timeScale, at most maximumDeltaTime
    double unscaledDeltaTime = 0;  // real seconds of this frame (the driver's step)
    double smoothDeltaTime = 0;    // exponential moving average of deltaTime (weight 0.2 per frame)
    double timeScale = 1;          // 0 pauses game time; fades and timers on unscaled time go on
    double fixedDeltaTime = 0.02;  // one physics step; 0 or less turns physics steps off
    double time = 0;               // game seconds since start, this frame's deltaTime included
    double fixedTime = 0;          // game seconds at the current physics step
    double unscaledTime = 0;       // unscaled seconds since start, from the frame steps
    double realtimeSinceStartup = 0;  // wall-clock seconds since the engine was made
    std::int64_t frameCount = 0;   // frames begun; the first frame is 1
    double maximumDeltaTime = 0.3333;  // a longer frame runs at most this much game time
    bool inFixedTimeStep = false;  // true while FixedUpdate runs
};

}  // namespace eng
