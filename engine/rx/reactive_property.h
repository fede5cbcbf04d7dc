#pragma once
// A value with change notification: contracts publish their state this way.
#include <functional>
#include <utility>

#include "engine/rx/observable.h"
#include "engine/rx/observer_list.h"

namespace eng::rx {

// Holds a current value. A new subscriber receives the current value at once and then
// every change; setting a value equal to the current one notifies nobody.
//
// Nested sets: a value set inside a notification reaches every subscriber before the
// outer notification goes on; the outer one then finishes with its own value, so a
// subscriber later in the list may hear the newer value before the older one (handlers
// of state machines rely on still hearing every state they were sent).
template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() : _value() {}
    explicit ReactiveProperty(T initial) : _value(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    // The current value.
    const T& Value() const { return _value; }
    // Stores `value` and notifies every subscriber, unless it equals the current value.
    void SetValue(T value) {
        if (_value == value) return;
        _value = std::move(value);
        Notify();
    }
    // Stores and notifies even when the value is equal to the current one.
    void SetValueAndForceNotify(T value) {
        _value = std::move(value);
        Notify();
    }
    // Same as SetValue.
    ReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    // Tells `observer` the current value at once, then every change until the handle is
    // disposed. If that first call throws, the subscription is undone and the error raised.
    Disposable Subscribe(Observer<T> observer) {
        // Copy first: the observer may change the value while it is being told it.
        T current = _value;
        auto handle = _observers.Add(observer);
        try {
            observer.OnNext(current);
        } catch (...) {
            handle.Dispose();  // the caller never got the handle, so nobody else could end it
            throw;
        }
        return handle;
    }
    Disposable Subscribe(std::function<void(const T&)> onNext) { return Subscribe(Observer<T>{std::move(onNext), {}, {}}); }

    // Changes only, without the current value first.
    Disposable SubscribeChanges(std::function<void(const T&)> onNext) {
        return _observers.Add(Observer<T>{std::move(onNext), {}, {}});
    }

    // The property as a stream (current value first); the property must outlive subscribe calls.
    Observable<T> AsObservable() {
        return Observable<T>([this](Observer<T> o) { return Subscribe(std::move(o)); });
    }
    // Subscribers currently attached.
    std::size_t ObserverCount() const { return _observers.Count(); }

private:
    void Notify() {
        // One copy for the whole dispatch: a nested set changes `_value`, not what this
        // dispatch is telling the remaining subscribers.
        const T value = _value;
        _observers.ForEach([&value](const Observer<T>& o) { o.OnNext(value); });
    }
    T _value;
    detail::ObserverList<T> _observers;
};

}  // namespace eng::rx
