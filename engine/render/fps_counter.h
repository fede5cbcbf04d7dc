#pragma once
// Frames per second over recent real time, steady enough to read on screen.
#include <cstdint>

namespace eng::render {

// Averages frame rate over windows of `window` seconds: the value changes once a
// window is full, so the overlay's number does not flicker every frame. Before
// the first window fills it reports the average so far (0 with no time yet).
class FpsCounter {
public:
    explicit FpsCounter(double window = 0.5) : _window(window > 0 ? window : 0.5) {}

    // One frame that took `seconds` of real time (negative or NaN counts as 0).
    void AddFrame(double seconds);
    double Fps() const { return _fps; }

private:
    double _window;
    double _elapsed = 0;
    std::int64_t _frames = 0;
    double _fps = 0;
    bool _filledOnce = false;
};

}  // namespace eng::render
