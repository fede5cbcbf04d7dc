#pragma once
// A cold stream: nothing happens until it is subscribed, and each subscription
// runs the source's subscribe function anew. Operators return new streams.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/unit.h"

namespace eng::rx {

// A stream of T values that may end with completion or an error.
template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFn = std::function<Disposable(Observer<T>)>;

    // A default-made stream is empty: it completes at once.
    Observable() = default;
    explicit Observable(SubscribeFn fn) : _subscribe(std::make_shared<SubscribeFn>(std::move(fn))) {}

    // Starts the stream for `observer`; disposing the handle ends the subscription.
    Disposable Subscribe(Observer<T> observer) const {
        if (!_subscribe) {
            observer.OnCompleted();
            return {};
        }
        return (*_subscribe)(std::move(observer));
    }
    Disposable Subscribe(std::function<void(const T&)> onNext) const { return Subscribe(Observer<T>{std::move(onNext), {}, {}}); }
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted) const {
        return Subscribe(Observer<T>{std::move(onNext), {}, std::move(onCompleted)});
    }
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                         std::function<void()> onCompleted) const {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onError), std::move(onCompleted)});
    }

    // Values for which `predicate` holds.
    Observable<T> Where(std::function<bool(const T&)> predicate) const {
        auto source = *this;
        return Observable<T>([source, predicate](Observer<T> o) {
            auto down = Share(std::move(o));
            return source.Subscribe(Forward<T>(down, [down, predicate](const T& v) {
                if (predicate(v)) down->OnNext(v);
            }));
        });
    }

    // Each value mapped through `selector`.
    template <class F, class R = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<R> Select(F selector) const {
        auto source = *this;
        return Observable<R>([source, selector](Observer<R> o) {
            auto down = Observable<R>::Share(std::move(o));
            return source.Subscribe(
                Observable<R>::template Forward<T>(down, [down, selector](const T& v) { down->OnNext(selector(v)); }));
        });
    }

    // The downstream observer, shared: operator lambdas copy a pointer, not three callbacks
    // (copying whole observers nests, and a chain of operators then copies exponentially).
    static std::shared_ptr<const Observer<T>> Share(Observer<T> o) {
        return std::make_shared<const Observer<T>>(std::move(o));
    }
    // An upstream observer of U that sends its values through `onNext` and passes errors and
    // completion straight on to `down`.
    template <class U>
    static Observer<U> Forward(std::shared_ptr<const Observer<T>> down, std::function<void(const U&)> onNext) {
        return Observer<U>{std::move(onNext), [down](std::exception_ptr e) { down->OnError(e); },
                           [down] { down->OnCompleted(); }};
    }

    // At most `count` values, then completion; the source subscription ends before the
    // completion is told, so whatever the completion starts may drop the source.
    Observable<T> Take(int count) const {
        auto source = *this;
        return Observable<T>([source, count](Observer<T> o) -> Disposable {
            if (count <= 0) {
                o.OnCompleted();
                return {};
            }
            auto slot = std::make_shared<SingleAssignmentDisposable>();
            auto left = std::make_shared<int>(count);
            auto down = Share(std::move(o));
            auto inner = source.Subscribe(Observer<T>{
                [down, slot, left](const T& v) {
                    if (*left <= 0 || slot->IsDisposed()) return;
                    --*left;
                    down->OnNext(v);
                    // Disposed from inside OnNext: the subscriber has gone, tell it nothing more.
                    if (*left == 0 && !slot->IsDisposed()) {
                        slot->Dispose();
                        down->OnCompleted();
                    }
                },
                [down, slot, left](std::exception_ptr e) {
                    if (*left <= 0 || slot->IsDisposed()) return;
                    *left = 0;
                    slot->Dispose();
                    down->OnError(e);
                },
                [down, slot, left] {
                    if (*left <= 0 || slot->IsDisposed()) return;
                    *left = 0;
                    slot->Dispose();
                    down->OnCompleted();
                }});
            // A source that ended inside its subscribe call has disposed the slot; Set then disposes `inner`.
            slot->Set(inner);
            return Disposable(slot);
        });
    }

    // The first value, then completion.
    Observable<T> First() const { return Take(1); }

    // The first value that satisfies `predicate`, then completion.
    Observable<T> First(std::function<bool(const T&)> predicate) const { return Where(std::move(predicate)).Take(1); }

    // Every value after the first `count`.
    Observable<T> Skip(int count) const {
        auto source = *this;
        return Observable<T>([source, count](Observer<T> o) {
            auto left = std::make_shared<int>(count);
            auto down = Share(std::move(o));
            return source.Subscribe(Forward<T>(down, [down, left](const T& v) {
                if (*left > 0) {
                    --*left;
                    return;
                }
                down->OnNext(v);
            }));
        });
    }

    // Lets a value through, then drops every value for `seconds` on `scheduler`'s clock;
    // the first value at or after the end of that span goes through again.
    Observable<T> ThrottleFirst(double seconds, IScheduler& scheduler) const {
        return ThrottleFirstOn(seconds, [clock = &scheduler]() -> IScheduler& { return *clock; });
    }
    // The same on the main loop's game-time clock (looked up when subscribed).
    Observable<T> ThrottleFirst(double seconds) const {
        return ThrottleFirstOn(seconds, []() -> IScheduler& { return MainThreadScheduler(); });
    }

    // Every value becomes Unit, for callers that only care that something happened.
    Observable<Unit> AsUnitObservable() const {
        return Select([](const T&) { return Unit{}; });
    }

private:
    Observable<T> ThrottleFirstOn(double seconds, std::function<IScheduler&()> pickClock) const {
        auto source = *this;
        return Observable<T>([source, seconds, pickClock](Observer<T> o) {
            IScheduler* clock = &pickClock();
            auto gateOpen = std::make_shared<bool>(true);
            auto reopenAt = std::make_shared<double>(0);
            auto down = Share(std::move(o));
            return source.Subscribe(Forward<T>(down, [down, seconds, clock, gateOpen, reopenAt](const T& v) {
                double now = clock->Now();
                if (!*gateOpen && now < *reopenAt) return;
                *gateOpen = false;
                *reopenAt = now + seconds;
                down->OnNext(v);
            }));
        });
    }

    std::shared_ptr<SubscribeFn> _subscribe;
};

}  // namespace eng::rx
