#pragma once
// A request channel: every subscriber receives every execution. Contracts take requests this way.
#include <type_traits>

#include "engine/rx/observable.h"
#include "engine/rx/observer_list.h"
#include "engine/rx/unit.h"

namespace eng::rx {

// Executed with a T (or nothing, for Unit); each execution reaches the subscribers attached
// when it began, in subscription order. Subscribers do not hear earlier executions.
template <class T = Unit>
class ReactiveCommand {
public:
    ReactiveCommand() = default;
    ReactiveCommand(const ReactiveCommand&) = delete;
    ReactiveCommand& operator=(const ReactiveCommand&) = delete;

    // Tells every current subscriber `parameter`.
    void Execute(const T& parameter) {
        _observers.ForEach([&](const Observer<T>& o) { o.OnNext(parameter); });
    }
    // For commands without an argument.
    void Execute()
        requires std::is_same_v<T, Unit>
    {
        Execute(Unit{});
    }

    // Attaches `observer` until the handle is disposed.
    Disposable Subscribe(Observer<T> observer) { return _observers.Add(std::move(observer)); }
    Disposable Subscribe(std::function<void(const T&)> onNext) { return Subscribe(Observer<T>{std::move(onNext), {}, {}}); }
    // The executions as a stream; the command must outlive every subscribe call made through it.
    Observable<T> AsObservable() {
        return Observable<T>([this](Observer<T> o) { return Subscribe(std::move(o)); });
    }
    std::size_t ObserverCount() const { return _observers.Count(); }

private:
    detail::ObserverList<T> _observers;
};

}  // namespace eng::rx
