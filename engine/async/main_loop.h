#pragma once
// The main loop's queues of waiting work: the next frame, a time on the game or
// unscaled clock, the end of the frame, the next physics step, a condition.
// The engine drives it through BeginFrame and the Run… calls in its frame order;
// routines, timers and per-frame streams all wait here.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/current_instance.h"
#include "engine/rx/observable.h"
#include "engine/rx/scheduler.h"

namespace eng::async {

// Which clock a wait runs on: game time follows Time::timeScale, unscaled time does not.
enum class TimeKind { Game, Unscaled };

// One per engine. Every entry runs once, on the main thread, in the phase it waits for;
// an action that throws is reported to the engine log and the others still run.
class MainLoop {
public:
    using Action = std::function<void()>;

    // Becomes the current loop until a newer one is made; once every newer one is gone it is
    // current again.
    MainLoop();
    // Drops every waiting entry (freeing what they hold) while this loop is still current.
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // The loop of the running engine; throws InvalidOperationException when there is none.
    static MainLoop& Current();
    static MainLoop* TryCurrent();

    // Each returns a handle that cancels the entry and frees the action at once.
    // Runs in the routine phase of the frame after the one in which it was posted.
    rx::Disposable NextFrame(Action action);
    // Runs at the end of this frame; posted during the end of a frame, at the next one.
    rx::Disposable EndOfFrame(Action action);
    // Runs at the next physics step (posted during a step: the one after it).
    rx::Disposable NextPhysicsStep(Action action);
    // Runs in the routine phase of the first frame whose `clock` reads at least now + `seconds`;
    // a timer posted while timers run waits for the next frame even when already due.
    rx::Disposable After(TimeKind clock, double seconds, Action action);
    // Checks `condition` in the routine phase of every frame after this one and runs
    // `action` the first time it holds. A throwing condition drops the entry and is reported.
    rx::Disposable When(std::function<bool()> condition, Action action);

    // Seconds on `clock`, as of the start of the current frame.
    double Now(TimeKind clock) const;
    // Frames begun so far (0 before the first BeginFrame).
    std::uint64_t FrameIndex() const;
    // The scheduler of `clock`; time-based stream operators run on it.
    rx::IScheduler& Scheduler(TimeKind clock);

    // A Unit once per frame (routine phase) / per physics step. A subscriber that throws
    // is reported and the others still hear the tick. Subscribing after the loop has gone
    // completes at once.
    rx::Observable<rx::Unit> EveryUpdate();
    rx::Observable<rx::Unit> EveryFixedUpdate();

    // Driven by the engine, in its frame order: BeginFrame, RunPhysicsStep (zero or more
    // times), RunFramePhase, RunEndOfFrame.
    void BeginFrame(double gameTime, double unscaledTime);
    void RunPhysicsStep();
    void RunFramePhase();
    void RunEndOfFrame();

    // Waiting (not cancelled) entries of every kind, for tests and the debug overlay.
    std::size_t PendingCount() const;

private:
    struct Queues;
    class ClockScheduler;
    std::shared_ptr<Queues> _queues;  // shared with cancel handles and streams, which may outlive the loop
    CurrentInstance<MainLoop> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace eng::async
