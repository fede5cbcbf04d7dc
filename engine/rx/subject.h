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

    void OnNext(const T& value) {
        if (_stopped) return;
        _observers.ForEach([&](const Observer<T>& o) { o.OnNext(value); });
    }
    void OnError(std::exception_ptr error) {
        if (_stopped) return;
        _stopped = true;
        _error = error;
        for (auto& node : _observers.TakeAll()) node->observer.OnError(error);
    }
    void OnCompleted() {
        if (_stopped) return;
        _stopped = true;
        for (auto& node : _observers.TakeAll()) node->observer.OnCompleted();
    }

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

    // The subject as a cold-looking stream; it must outlive the stream's subscriptions' creation.
    Observable<T> AsObservable() {
        return Observable<T>([this](Observer<T> o) { return Subscribe(std::move(o)); });
    }
    bool HasObservers() const { return _observers.Count() > 0; }
    std::size_t ObserverCount() const { return _observers.Count(); }

private:
    detail::ObserverList<T> _observers;
    bool _stopped = false;
    std::exception_ptr _error;
};

}  // namespace eng::rx
