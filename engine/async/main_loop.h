#pragma once
// The main loop's queues of waiting work: the next frame, a time on the game or
// unscaled clock, the end of the frame, the next physics step, a condition.
// The engine drives it through the Run… calls in its frame order; routines,
// timers and per-frame streams all wait here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"

namespace eng::async {

enum class TimeKind { Game, Unscaled };

class MainLoop {
public:
    using Action = std::function<void()>;

    // Becomes the current loop until it is destroyed (the previous one returns then).
    MainLoop();
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // The loop of the running engine; throws InvalidOperationException when there is none.
    static MainLoop& Current();
    static MainLoop* TryCurrent();

    // Each returns a handle that cancels the entry. Entries posted while their
    // phase runs wait for the next occurrence of that phase.
    rx::Disposable NextFrame(Action action);
    rx::Disposable EndOfFrame(Action action);
    rx::Disposable NextPhysicsStep(Action action);
    rx::Disposable After(TimeKind clock, double seconds, Action action);
    rx::Disposable When(std::function<bool()> condition, Action action);

    double Now(TimeKind clock) const { return clock == TimeKind::Game ? _gameTime : _unscaledTime; }
    rx::IScheduler& Scheduler(TimeKind clock);

    // A Unit once per frame (routine phase) / per physics step.
    rx::Observable<rx::Unit> EveryUpdate();
    rx::Observable<rx::Unit> EveryFixedUpdate();

    // Driven by the engine, in its frame order.
    void SetClocks(double gameTime, double unscaledTime);
    void RunPhysicsStep();
    void RunFramePhase();
    void RunEndOfFrame();

    // Waiting entries of every kind, for tests and the debug overlay.
    std::size_t PendingCount() const;

private:
    struct Entry {
        std::shared_ptr<bool> alive;
        Action action;
    };
    struct Condition {
        std::shared_ptr<bool> alive;
        std::function<bool()> condition;
        Action action;
    };
    class ClockScheduler;

    static rx::Disposable Cancel(const std::shared_ptr<bool>& alive);
    static void RunList(std::vector<Entry>& list);
    void RunTimers(TimeKind clock);

    std::vector<Entry> _nextFrame, _endOfFrame, _physicsStep;
    std::vector<Condition> _conditions;
    std::map<std::pair<double, std::uint64_t>, Entry> _timers[2];
    std::uint64_t _seq = 0;
    double _gameTime = 0, _unscaledTime = 0;
    std::unique_ptr<ClockScheduler> _schedulers[2];
    rx::Subject<rx::Unit> _update, _fixedUpdate;
    MainLoop* _previous = nullptr;
};

}  // namespace eng::async
