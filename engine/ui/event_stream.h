#pragma once
// A component's outgoing events and state as observables that are safe to hold past the component.
#include <memory>

#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"

namespace eng::ui {

namespace detail {
// An observable of the source behind `weak`, completing at once once the source is gone.
template <class T, class Source>
rx::Observable<T> WeakObservable(std::weak_ptr<Source> weak) {
    return rx::Observable<T>([weak](rx::Observer<T> observer) -> rx::Disposable {
        if (auto source = weak.lock()) return source->Subscribe(std::move(observer));
        observer.OnCompleted();
        return {};
    });
}
}  // namespace detail

// An event: Emit tells every current subscriber. The observable refers to the stream weakly:
// after its owner is gone it stays silent, and a new subscription completes at once.
template <class T>
class EventStream {
public:
    // Tells every current subscriber `value`.
    void Emit(const T& value) { _subject->OnNext(value); }
    // The stream, weakly held (see above).
    rx::Observable<T> AsObservable() const { return detail::WeakObservable<T>(std::weak_ptr(_subject)); }
    std::size_t ObserverCount() const { return _subject->ObserverCount(); }

private:
    std::shared_ptr<rx::Subject<T>> _subject = std::make_shared<rx::Subject<T>>();
};

// A value with its stream: subscribers hear the current value at once, then every change.
template <class T>
class StateStream {
public:
    // Starts at `initial`; the observable holds the state weakly, like EventStream's.
    explicit StateStream(T initial = T{}) : _property(std::make_shared<rx::ReactiveProperty<T>>(std::move(initial))) {}
    const T& Value() const { return _property->Value(); }
    // Tells the subscribers unless `value` equals the current one.
    void Set(T value) { _property->SetValue(std::move(value)); }
    rx::Observable<T> AsObservable() const { return detail::WeakObservable<T>(std::weak_ptr(_property)); }

private:
    std::shared_ptr<rx::ReactiveProperty<T>> _property;
};

}  // namespace eng::ui
