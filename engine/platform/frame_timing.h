#pragma once
// The window driver's clocks: how long a frame really took, and how long to
// wait so frames come at the target rate. Times are seconds on a steady clock.
namespace eng {

// Measures the real time between frames. The first frame gets `nominal`
// (the time before it is start-up, not a frame); a longer gap than `maxDelta`
// (a breakpoint, a dragged window, a phone waking up) counts as `maxDelta`, so
// timers and animations do not leap; a clock going backwards counts as 0.
class FrameClock {
public:
    FrameClock(double nominal, double maxDelta) : _nominal(nominal), _maxDelta(maxDelta) {}

    // The length of the frame starting at `now`.
    double Tick(double now);
    void Reset() { _started = false; }

private:
    double _nominal;
    double _maxDelta;
    double _last = 0;
    bool _started = false;
};

// Spaces frame starts 1/fps apart. After each frame `Delay` says how long to
// sleep. A frame that ran late is made up by a shorter next wait, but after
// falling more than a whole frame behind the schedule starts afresh, so a stall
// is never followed by a burst of frames. A rate of 0 or less means no waiting.
class FramePacer {
public:
    explicit FramePacer(double fps) { SetTargetFps(fps); }

    void SetTargetFps(double fps) { _period = fps > 0 ? 1.0 / fps : 0; }
    double TargetFps() const { return _period > 0 ? 1.0 / _period : 0; }
    // Anchors the schedule at the start of the first frame.
    void Reset(double frameStart) {
        _next = frameStart;
        _anchored = true;
    }
    // Forgets the schedule; the next Delay anchors a new one at its `now`.
    void Restart() { _anchored = false; }
    // Seconds to sleep, at `now` (the end of a frame), before the next frame starts.
    double Delay(double now);

private:
    double _period = 0;
    double _next = 0;  // when the next frame is due
    bool _anchored = false;
};

}  // namespace eng
