#pragma once
// Values handed on a fixed span of game time after they were taken in.
#include <deque>
#include <functional>
#include <utility>

#include "engine/rx/disposable.h"

namespace Corvane::Common::Modules::Input {

// A queue of values each due `delay` seconds after its push. The owner feeds it the
// game clock; a value pushed at a frame's start time is due in the first frame whose
// clock reads at least that time plus the delay, as a main-loop timer would be.
template <class T>
class DelayLine {
public:
    explicit DelayLine(double delay) : _delay(delay) {}

    // Takes `value` in at game time `now`.
    void Push(double now, T value) { _pending.emplace_back(now + _delay, std::move(value)); }
    // Hands every value due at `now` to `deliver`, oldest first.
    template <class F>
    void DeliverDue(double now, F&& deliver) {
        while (!_pending.empty() && _pending.front().first <= now) {
            T value = std::move(_pending.front().second);
            _pending.pop_front();
            deliver(value);
        }
    }

private:
    double _delay;
    std::deque<std::pair<double, T>> _pending;
};

// Runs `action` once for every frame from this one on, each run `delay` game seconds after
// its frame began (a per-frame stream delayed on the main loop). Needs a running main
// loop; the handle stops it and drops the runs still waiting.
eng::rx::Disposable EveryFrameDelayed(double delay, std::function<void()> action);

}  // namespace Corvane::Common::Modules::Input
