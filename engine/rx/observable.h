#pragma once
// A cold stream: nothing happens until it is subscribed, and each subscription
// runs the source's subscribe function anew.
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/unit.h"

namespace eng::rx {

template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFn = std::function<Disposable(Observer<T>)>;

    Observable() = default;
    explicit Observable(SubscribeFn fn) : _subscribe(std::make_shared<SubscribeFn>(std::move(fn))) {}

    Disposable Subscribe(Observer<T> observer) const {
        if (!_subscribe) {
            observer.OnCompleted();  // a default-made stream is empty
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
            return source.Subscribe(Observer<T>{[o, predicate](const T& v) {
                                                    if (predicate(v)) o.OnNext(v);
                                                },
                                                o.onError ? o.onError : std::function<void(std::exception_ptr)>{},
                                                o.onCompleted});
        });
    }

    // Each value mapped through `selector`.
    template <class F, class R = std::invoke_result_t<F, const T&>>
    Observable<R> Select(F selector) const {
        auto source = *this;
        return Observable<R>([source, selector](Observer<R> o) {
            return source.Subscribe(Observer<T>{[o, selector](const T& v) { o.OnNext(selector(v)); },
                                                o.onError ? o.onError : std::function<void(std::exception_ptr)>{},
                                                o.onCompleted});
        });
    }

    // At most `count` values, then completion; the source subscription ends with it.
    Observable<T> Take(int count) const {
        auto source = *this;
        return Observable<T>([source, count](Observer<T> o) -> Disposable {
            if (count <= 0) {
                o.OnCompleted();
                return {};
            }
            auto slot = std::make_shared<SingleAssignmentDisposable>();
            auto left = std::make_shared<int>(count);
            auto inner = source.Subscribe(Observer<T>{
                [o, slot, left](const T& v) {
                    if (*left <= 0) return;
                    --*left;
                    o.OnNext(v);
                    if (*left == 0) {
                        o.OnCompleted();
                        slot->Dispose();
                    }
                },
                [o, slot](std::exception_ptr e) {
                    if (slot->IsDisposed()) return;
                    slot->Dispose();
                    o.OnError(e);
                },
                [o, slot, left] {
                    if (*left <= 0) return;
                    *left = 0;
                    o.OnCompleted();
                    slot->Dispose();
                }});
            slot->Set(inner);
            return Disposable(slot);
        });
    }

    // The first value, then completion.
    Observable<T> First() const { return Take(1); }

    // The first value that satisfies `predicate`, then completion.
    Observable<T> First(std::function<bool(const T&)> predicate) const { return Where(std::move(predicate)).Take(1); }

    // Skips the first `count` values.
    Observable<T> Skip(int count) const {
        auto source = *this;
        return Observable<T>([source, count](Observer<T> o) {
            auto left = std::make_shared<int>(count);
            return source.Subscribe(Observer<T>{[o, left](const T& v) {
                                                    if (*left > 0) {
                                                        --*left;
                                                        return;
                                                    }
                                                    o.OnNext(v);
                                                },
                                                o.onError ? o.onError : std::function<void(std::exception_ptr)>{},
                                                o.onCompleted});
        });
    }

    // Lets a value through, then drops every value for `seconds` on `scheduler`'s clock.
    Observable<T> ThrottleFirst(double seconds, IScheduler& scheduler) const {
        auto source = *this;
        IScheduler* clock = &scheduler;
        return Observable<T>([source, seconds, clock](Observer<T> o) {
            auto openAt = std::make_shared<double>(-1e300);
            return source.Subscribe(Observer<T>{[o, seconds, clock, openAt](const T& v) {
                                                    double now = clock->Now();
                                                    if (now < *openAt) return;
                                                    *openAt = now + seconds;
                                                    o.OnNext(v);
                                                },
                                                o.onError ? o.onError : std::function<void(std::exception_ptr)>{},
                                                o.onCompleted});
        });
    }

    // Every value becomes Unit, for callers that only care that something happened.
    Observable<Unit> AsUnitObservable() const {
        return Select([](const T&) { return Unit{}; });
    }

private:
    std::shared_ptr<SubscribeFn> _subscribe;
};

namespace Observables {

// One value at once, then completion.
template <class T>
Observable<T> Return(T value) {
    return Observable<T>([value](Observer<T> o) {
        o.OnNext(value);
        o.OnCompleted();
        return Disposable{};
    });
}

// Never yields and never completes.
template <class T>
Observable<T> Never() {
    return Observable<T>([](Observer<T>) { return Disposable{}; });
}

// One Unit after `seconds` on `scheduler`, then completion.
inline Observable<Unit> Timer(double seconds, IScheduler& scheduler) {
    IScheduler* clock = &scheduler;
    return Observable<Unit>([seconds, clock](Observer<Unit> o) {
        return clock->Schedule(seconds, [o] {
            o.OnNext(Unit{});
            o.OnCompleted();
        });
    });
}

// The tick number 0, 1, 2 … every `seconds` on `scheduler`, never completing.
inline Observable<long> Interval(double seconds, IScheduler& scheduler) {
    IScheduler* clock = &scheduler;
    return Observable<long>([seconds, clock](Observer<long> o) {
        struct State {
            long tick = 0;
            bool stopped = false;
            Disposable pending;
        };
        auto state = std::make_shared<State>();
        auto step = std::make_shared<std::function<void()>>();
        std::weak_ptr<std::function<void()>> weakStep = step;
        *step = [o, state, seconds, clock, weakStep] {
            if (state->stopped) return;
            long tick = state->tick++;
            if (auto next = weakStep.lock()) state->pending = clock->Schedule(seconds, *next);
            o.OnNext(tick);
        };
        state->pending = clock->Schedule(seconds, *step);
        return Disposable::Create([state, step] {
            state->stopped = true;
            state->pending.Dispose();
        });
    });
}

}  // namespace Observables
}  // namespace eng::rx
