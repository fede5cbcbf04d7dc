#include "engine/async/routine_state.h"

#include <cassert>

#include "engine/log.h"

namespace eng::async {

void RoutineState::Resume(std::coroutine_handle<> frame) {
    if (cancelled || done || !frame) return;
    // Only a suspended routine can be woken, and it is woken by one entry only.
    assert(!running && "a routine was resumed while it was already running");
    auto keepAlive = shared_from_this();  // the routine may drop the last outside reference while it runs
    pendingWait = {};
    running = true;
    frame.resume();
    running = false;
    AfterStep();
}

void RoutineState::Cancel() {
    if (done || cancelled) return;
    cancelled = true;
    auto wait = std::exchange(pendingWait, rx::Disposable{});
    wait.Dispose();
    // A routine that cancels itself is still on the stack; its frame goes when it next suspends.
    if (!running) DestroyFrame();
}

void RoutineState::Finish(std::exception_ptr failure) {
    done = true;
    error = failure;
    if (failure) Log::Exception(failure, nullptr, name.empty() ? std::string("a routine") : "routine '" + name + "'");
}

void RoutineState::AfterStep() {
    if (done || cancelled) DestroyFrame();
}

void RoutineState::DestroyFrame() {
    if (root) {
        auto frame = std::exchange(root, nullptr);
        frame.destroy();
    }
}

}  // namespace eng::async
