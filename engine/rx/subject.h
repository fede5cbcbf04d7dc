#pragma once
// A hot stream that pushes each value to every current subscriber.
#include <exception>
#include <optional>

#include "engine/rx/observable.h"
#include "engine/rx/observer_list.h"

namespace eng::rx {

// Broadcasts values; after completion or an error new subscribers get that end at once.
template <class T>
class Subject {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // Pushes `value` to every current subscriber; nothing after the stream ended.
    void OnNext(const T& value) {
        if (_stopped) return;
        _observers.ForEach([&](const Observer<T>& o) { o.OnNext(value); });
    }
    // Ends the stream with `error` for every subscriber, present and later. A subscriber
    // without an error callback gets the error raised here, after all others were told.
    void OnError(std::exception_ptr error) {
        if (_stopped) return;
        _stopped = true;
        _error = error;
        std::exception_ptr unhandled;
        for (auto& node : _observers.TakeAll()) {
            try {
                node->observer.OnError(error);
            } catch (...) {
                if (!unhandled) unhandled = std::current_exception();
            }
        }
        if (unhandled) std::rethrow_exception(unhandled);
    }
    // Ends the stream for every subscriber, present and later.
    void OnCompleted() {
        if (_stopped) return;
        _stopped = true;
        for (auto& node : _observers.TakeAll()) node->observer.OnCompleted();
    }

    // Attaches `observer`; after the end it hears that end at once and holds nothing.
    Disposable Subscribe(Observer<T> observer) {
        if (_stopped) {
            if (_error) {
                observer.OnError(_error);
            } else {
                observer.OnCompleted();
            }
            return {};
        }
        return _observers.Add(std::move(observer));
    }
    Disposable Subscribe(std::function<void(const T&)> onNext) { return Subscribe(Observer<T>{std::move(onNext), {}, {}}); }

    // The subject as a stream; the subject must outlive every subscribe call made through it.
    Observable<T> AsObservable() {
        return Observable<T>([this](Observer<T> o) { return Subscribe(std::move(o)); });
    }
    // True once the stream completed or failed.
    bool IsStopped() const { return _stopped; }
    bool HasObservers() const { return _observers.Count() > 0; }
    std::size_t ObserverCount() const { return _observers.Count(); }

private:
    detail::ObserverList<T> _observers;
    bool _stopped = false;
    std::exception_ptr _error;
};

}  // namespace eng::rx
