#pragma once
// A value with change notification: contracts publish their state this way.
#include <utility>

#include "engine/rx/observable.h"
#include "engine/rx/observer_list.h"

namespace eng::rx {

// Holds a current value. A new subscriber receives the current value at once and then
// every change; setting a value equal to the current one notifies nobody. A value set
// inside a notification reaches every subscriber before the outer notification goes on.
template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() : _value() {}
    explicit ReactiveProperty(T initial) : _value(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return _value; }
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
    ReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    Disposable Subscribe(Observer<T> observer) {
        // Copy first: the observer may change the value while it is being told it.
        T current = _value;
        auto handle = _observers.Add(observer);
        observer.OnNext(current);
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
    std::size_t ObserverCount() const { return _observers.Count(); }

private:
    void Notify() {
        // Each subscriber gets the value as it stood when it is called, so nested sets stay ordered.
        _observers.ForEach([this](const Observer<T>& o) {
            T value = _value;
            o.OnNext(value);
        });
    }
    T _value;
    detail::ObserverList<T> _observers;
};

}  // namespace eng::rx
