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
#include <type_traits>
#include <utility>

#include "engine/async/awaiters.h"
#include "engine/async/routine_state.h"
#include "engine/exceptions.h"

namespace eng::async {

template <class T = void>
class Task;

namespace detail {

// Awaits an awaiter that stays where it is (see PromiseBase::await_transform).
template <class A>
struct LvalueAwaiter {
    A* awaiter;
    bool await_ready() { return awaiter->await_ready(); }
    template <class H>
    decltype(auto) await_suspend(H frame) {
        return awaiter->await_suspend(frame);
    }
    decltype(auto) await_resume() { return awaiter->await_resume(); }
};

// What every task's promise has: the routine it runs in, who awaits it, its failure.
struct PromiseBase {
    RoutineState* routine = nullptr;        // the top-level routine this frame runs in (not owned)
    std::coroutine_handle<> continuation;   // the frame awaiting this one, if any
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }

    bool runningInline = false;             // started by an await that has not returned yet

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            auto& promise = self.promise();
            if (promise.continuation) {
                // Finished inside the await that started it: that await carries on by itself.
                if (promise.runningInline) return std::noop_coroutine();
                return promise.continuation;
            }
            // The root frame: tell the routine it is over; `RoutineState::Resume` destroys the frame.
            if (promise.routine) promise.routine->Finish(promise.error);
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Every awaitable passes through, except time spans, which wait on the main loop's
    // game-time clock. Rvalues and copyable lvalues pass by value and move-only lvalues
    // (a Task kept in a variable) by reference: g++ 12 copies an awaitable that
    // await_transform returns by reference, which a Task cannot be.
    template <class A>
    auto await_transform(A&& awaitable) {
        using Plain = std::remove_cvref_t<A>;
        if constexpr (std::is_lvalue_reference_v<A> && !std::is_copy_constructible_v<Plain>) {
            return LvalueAwaiter<std::remove_reference_t<A>>{&awaitable};
        } else {
            return Plain(std::forward<A>(awaitable));
        }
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

// A lazy coroutine yielding T: it runs when awaited or started with StartRoutine, and owns
// its frame until then.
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

    // An empty task (default-made or moved from) counts as finished; awaiting one that
    // yields a value raises InvalidOperationException.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    // Runs the child at once. One that finishes without waiting lets the awaiting task go
    // on without suspending, so long loops of such awaits never deepen the stack (which
    // resuming through the finished child would, in builds without tail calls).
    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        RoutineState* routine = awaiting.promise().routine;
        // A routine cancelled from inside itself stops at this await instead of running the child.
        if (routine != nullptr && routine->cancelled) return true;
        auto& promise = _handle.promise();
        promise.continuation = awaiting;
        promise.routine = routine;
        promise.runningInline = true;
        _handle.resume();
        promise.runningInline = false;
        return !_handle.done();  // still waiting: it resumes `awaiting` when it finishes
    }
    T await_resume() {
        if (!_handle) {
            if constexpr (std::is_void_v<T>) {
                return;
            } else {
                throw InvalidOperationException("Awaited an empty Task: it was default-made or already moved from");
            }
        }
        auto& promise = _handle.promise();
        if (promise.error) std::rethrow_exception(promise.error);
        if constexpr (!std::is_void_v<T>) {
            if (!promise.value) throw InvalidOperationException("Awaited a Task whose value was already taken");
            T result = std::move(*promise.value);
            promise.value.reset();
            return result;
        }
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
