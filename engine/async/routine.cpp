/*
 * Starts tasks as top-level routines whose shared record owns the frame, and makes disposables
 * that cancel them.
 */
#include "engine/async/routine.h"

namespace eng::async {

Routine::operator rx::Disposable() const {
    std::weak_ptr<RoutineState> weak = _state;
    return rx::Disposable::Create([weak] {
        if (auto state = weak.lock()) state->Cancel();
    });
}

Routine StartRoutine(Task<void> task, std::string name) {
    auto state = std::make_shared<RoutineState>();
    state->name = std::move(name);
    auto frame = task.Release();
    if (!frame) {
        state->done = true;
        return Routine(state);
    }
    // Set before Resume: with a null routine, a frame awaiting the loop would suspend without
    // posting a wake-up.
    frame.promise().routine = state.get();
    state->root = frame;
    state->Resume(frame);
    return Routine(state);
}

}  // namespace eng::async
