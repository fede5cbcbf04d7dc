#pragma once
// Starting top-level routines and holding them.
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/rx/disposable.h"

namespace eng::async {

// A handle to a started routine. Disposing it (directly or through a bag it was put
// in) cancels the routine: it never resumes afterwards and its frame is freed.
class Routine {
public:
    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool Done() const { return _state && _state->done; }
    bool Failed() const { return _state && _state->error != nullptr; }
    bool Cancelled() const { return _state && _state->cancelled; }
    // Neither finished nor cancelled.
    bool Running() const { return _state && !_state->done && !_state->cancelled; }
    void Dispose() const {
        if (_state) _state->Cancel();
    }
    // A disposable that cancels the routine without keeping it alive.
    operator rx::Disposable() const;  // NOLINT: handing a routine to a bag is the common case

private:
    std::shared_ptr<RoutineState> _state;
};

// Runs `task` now, up to its first suspension, as a top-level routine. An exception
// that ends it is written to the engine's error log.
Routine StartRoutine(Task<void> task, std::string name = {});

}  // namespace eng::async
