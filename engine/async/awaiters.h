#pragma once
// What a routine can wait for: `co_await NextFrame()`, `Delay(s)`, `DelayUnscaled(s)`,
// `EndOfFrame()`, `NextPhysicsStep()`, `WaitUntil(pred)`, a `std::chrono` span (game
// time) and the first value of an observable.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "engine/async/main_loop.h"
#include "engine/async/routine_state.h"
#include "engine/exceptions.h"
#include "engine/rx/observable.h"

namespace eng::async {

namespace detail {
// Posts the resumption of `frame` with `post` unless its routine was cancelled.
template <class P, class Post>
void Park(std::coroutine_handle<P> frame, Post&& post) {
    RoutineState* routine = frame.promise().routine;
    if (routine == nullptr || routine->cancelled) return;  // frame is destroyed by the resumer
    auto keep = routine->shared_from_this();
    routine->pendingWait = post([keep, frame] { keep->Resume(frame); });
}
}  // namespace detail

// Waits for one of the main loop's phases: the routine phase of the next frame (never the
// current one, even when awaited before it), the end of this frame, the next physics step.
struct PhaseAwaiter {
    enum class Phase { NextFrame, EndOfFrame, PhysicsStep } phase;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> frame) {
        detail::Park(frame, [this](MainLoop::Action resume) {
            auto& loop = MainLoop::Current();
            switch (phase) {
                case Phase::NextFrame: return loop.NextFrame(std::move(resume));
                case Phase::EndOfFrame: return loop.EndOfFrame(std::move(resume));
                case Phase::PhysicsStep: return loop.NextPhysicsStep(std::move(resume));
            }
            return rx::Disposable{};
        });
    }
    void await_resume() const noexcept {}
};

// Factories for the phase waits: `co_await NextFrame();`.
inline PhaseAwaiter NextFrame() { return {PhaseAwaiter::Phase::NextFrame}; }
inline PhaseAwaiter EndOfFrame() { return {PhaseAwaiter::Phase::EndOfFrame}; }
inline PhaseAwaiter NextPhysicsStep() { return {PhaseAwaiter::Phase::PhysicsStep}; }

// Waits a span on the game clock (scaled by the time scale) or the unscaled clock.
// A span of zero or less continues at once.
struct DelayAwaiter {
    double seconds;
    TimeKind clock;
    bool await_ready() const noexcept { return seconds <= 0; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> frame) {
        detail::Park(frame, [this](MainLoop::Action resume) {
            return MainLoop::Current().After(clock, seconds, std::move(resume));
        });
    }
    void await_resume() const noexcept {}
};

// Game-time and unscaled waits: `co_await Delay(2);` slows down with the time scale.
inline DelayAwaiter Delay(double seconds) { return {seconds, TimeKind::Game}; }
inline DelayAwaiter DelayUnscaled(double seconds) { return {seconds, TimeKind::Unscaled}; }

// Waits until `condition` holds, checked once per frame in the routine phase; continues at
// once when it already does. A condition that throws ends the wait with that exception
// inside the routine.
struct ConditionAwaiter {
    std::function<bool()> condition;
    std::exception_ptr error;
    bool await_ready() const { return condition(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> frame) {
        detail::Park(frame, [this](MainLoop::Action resume) {
            // `this` lives in the suspended frame, which cannot go while this entry waits.
            return MainLoop::Current().When(
                [this]() {
                    try {
                        return condition();
                    } catch (...) {
                        error = std::current_exception();
                        return true;
                    }
                },
                std::move(resume));
        });
    }
    void await_resume() const {
        if (error) std::rethrow_exception(error);
    }
};

// `co_await WaitUntil([&] { return ready; });`
inline ConditionAwaiter WaitUntil(std::function<bool()> condition) { return {std::move(condition), nullptr}; }

// Waits for the first value of a stream. A stream that already has one (a property, a
// registered contract) continues without suspending. Completion without a value or an
// error is raised inside the routine.
template <class T>
struct ObservableAwaiter {
    rx::Observable<T> source;
    std::optional<T> value;
    std::exception_ptr error;

    bool await_ready() const noexcept { return false; }

    template <class P>
    bool await_suspend(std::coroutine_handle<P> frame) {
        RoutineState* routine = frame.promise().routine;
        if (routine == nullptr || routine->cancelled) return true;
        struct Flags {
            bool insideSubscribe = true;
            bool finished = false;
        };
        auto flags = std::make_shared<Flags>();
        auto keep = routine->shared_from_this();
        auto finish = [flags, keep, frame] {
            if (flags->finished) return;
            flags->finished = true;
            if (!flags->insideSubscribe) keep->Resume(frame);
        };
        // `this` lives in the suspended frame; the subscription ends before the frame can go.
        auto subscription = source.Take(1).Subscribe(
            [this](const T& v) { value.emplace(v); },
            [this, finish](std::exception_ptr e) {
                error = e;
                finish();
            },
            finish);
        flags->insideSubscribe = false;
        if (flags->finished) return false;  // already had a value: carry on without a frame's delay
        routine->pendingWait = subscription;
        return true;
    }

    T await_resume() {
        if (error) std::rethrow_exception(error);
        if (!value) throw InvalidOperationException("The awaited stream completed without a value");
        return std::move(*value);
    }
};

}  // namespace eng::async

namespace eng::rx {
// Lets a routine write `co_await stream` for the first value of any observable.
template <class T>
async::ObservableAwaiter<T> operator co_await(Observable<T> source) {
    return {std::move(source), std::nullopt, nullptr};
}
}  // namespace eng::rx
