#pragma once
// Asynchronous routines on C++20 coroutines, resumed by the main loop.
//
// A `Task<T>` is lazy: it runs when it is awaited by another task or started as a
// top-level routine with `StartRoutine`. Awaiting a task that finishes without
// suspending continues at once (no frame is lost). An exception inside a task
// travels to whoever awaits it; at the top level it ends the routine and goes to
// the engine's error log.
//
// Write coroutine lambdas with parameters, not captures: `[](Foo* self) -> Task<> {...}(this)`.
// A lambda's captures live in the lambda object, which is gone once the call returns.
#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/async/awaiters.h"
#include "engine/async/routine_state.h"

namespace eng::async {

template <class T = void>
class Task;

namespace detail {

struct PromiseBase {
    RoutineState* routine = nullptr;        // the top-level routine this frame runs in (not owned)
    std::coroutine_handle<> continuation;   // the frame awaiting this one, if any
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            auto& promise = self.promise();
            if (promise.continuation) return promise.continuation;
            // The root frame: tell the routine it is over; `RoutineState::Resume` destroys the frame.
            if (promise.routine) promise.routine->Finish(promise.error);
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Every awaitable passes through unchanged, except time spans, which wait on the
    // main loop's game-time clock.
    template <class A>
    A&& await_transform(A&& awaitable) noexcept {
        return std::forward<A>(awaitable);
    }
    template <class Rep, class Period>
    DelayAwaiter await_transform(std::chrono::duration<Rep, Period> span) noexcept {
        return DelayAwaiter{std::chrono::duration<double>(span).count(), TimeKind::Game};
    }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : _handle(h) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        auto& promise = _handle.promise();
        promise.continuation = awaiting;
        promise.routine = awaiting.promise().routine;
        return _handle;  // run the child now; it comes back here by symmetric transfer
    }
    T await_resume() {
        auto& promise = _handle.promise();
        if (promise.error) std::rethrow_exception(promise.error);
        if constexpr (!std::is_void_v<T>) return std::move(*promise.value);
    }

    // Hands the frame over to a top-level routine (used by StartRoutine).
    Handle Release() noexcept { return std::exchange(_handle, nullptr); }

private:
    void Reset() {
        if (_handle) std::exchange(_handle, nullptr).destroy();
    }
    Handle _handle;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// A task that is complete at once: the default of overridable asynchronous hooks.
inline Task<void> CompletedTask() { co_return; }

}  // namespace eng::async
