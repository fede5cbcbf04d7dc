#pragma once
// The shared record of one top-level routine: whether it runs, finished, failed
// or was cancelled. Every wake-up (from the main loop or a stream) goes through
// `Resume`, which is where a cancelled or finished routine's coroutine frame is
// destroyed; nested tasks start inside the step that awaits them.
//
// Ownership: the record owns the root frame; frames point back to it without owning.
// Whatever can wake the routine (a timer entry, a subscription, a Routine handle)
// holds the record, so a routine nothing can wake any more is freed with its frame.
#include <coroutine>
#include <exception>
#include <memory>
#include <string>

#include "engine/rx/disposable.h"

namespace eng::async {

// One top-level routine's state; shared by its handle and whatever it waits on.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::coroutine_handle<> root;   // the outermost frame; owned here
    rx::Disposable pendingWait;     // what the routine is waiting on now
    std::exception_ptr error;       // set when the routine ended by an exception
    std::string name;               // for the error log
    bool running = false;
    bool done = false;
    bool cancelled = false;

    ~RoutineState() { DestroyFrame(); }

    // Resumes `frame` (the root or a nested frame of this routine) unless cancelled.
    void Resume(std::coroutine_handle<> frame);
    // Ends the routine; it never resumes afterwards. Safe from inside the routine itself.
    void Cancel();
    // Called by the root frame's final suspension.
    void Finish(std::exception_ptr failure);

private:
    void DestroyFrame();
    void AfterStep();
};

}  // namespace eng::async
