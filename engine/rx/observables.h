#pragma once
// Ready-made streams: a single value, nothing, a timer and an interval.
#include <memory>
#include <utility>

#include "engine/rx/observable.h"

namespace eng::rx::Observables {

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
// The same on the main loop's game-time clock.
inline Observable<Unit> Timer(double seconds) {
    return Observable<Unit>([seconds](Observer<Unit> o) { return Timer(seconds, MainThreadScheduler()).Subscribe(o); });
}

namespace detail {
// One running interval. The scheduled tick holds it, so the stream keeps going when the
// caller drops its handle without disposing it, like every other subscription.
struct IntervalRun : std::enable_shared_from_this<IntervalRun> {
    Observer<long> observer;
    double seconds;
    IScheduler* clock;
    long tick = 0;
    bool stopped = false;
    Disposable pending;

    void ScheduleNext() {
        auto self = shared_from_this();
        pending = clock->Schedule(seconds, [self] { self->Fire(); });
    }
    void Fire() {
        if (stopped) return;
        long now = tick++;
        ScheduleNext();  // before telling: the observer may dispose the interval
        observer.OnNext(now);
    }
};
}  // namespace detail

// The tick number 0, 1, 2 … every `seconds` on `scheduler`, never completing.
inline Observable<long> Interval(double seconds, IScheduler& scheduler) {
    IScheduler* clock = &scheduler;
    return Observable<long>([seconds, clock](Observer<long> o) {
        auto run = std::make_shared<detail::IntervalRun>();
        run->observer = std::move(o);
        run->seconds = seconds;
        run->clock = clock;
        run->ScheduleNext();
        std::weak_ptr<detail::IntervalRun> weak = run;
        return Disposable::Create([weak] {
            if (auto r = weak.lock()) {
                r->stopped = true;
                auto pending = std::exchange(r->pending, Disposable{});
                pending.Dispose();
            }
        });
    });
}
// The same on the main loop's game-time clock.
inline Observable<long> Interval(double seconds) {
    return Observable<long>(
        [seconds](Observer<long> o) { return Interval(seconds, MainThreadScheduler()).Subscribe(o); });
}

}  // namespace eng::rx::Observables
