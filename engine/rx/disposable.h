#pragma once
// Handles that end something (a subscription, a registration, a routine) when disposed.
#include <functional>
#include <memory>
#include <utility>

namespace eng::rx {

// Anything that can be ended once; disposing twice has no further effect.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// A shared, copyable handle to one IDisposable. An empty handle disposes nothing.
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::shared_ptr<IDisposable> impl) : _impl(std::move(impl)) {}

    // A handle that runs `action` on its first disposal only.
    static Disposable Create(std::function<void()> action);
    static Disposable Empty() { return {}; }

    // Ends what the handle stands for; further calls do nothing.
    void Dispose() const {
        if (_impl) _impl->Dispose();
    }
    explicit operator bool() const { return static_cast<bool>(_impl); }
    const std::shared_ptr<IDisposable>& Impl() const { return _impl; }

private:
    std::shared_ptr<IDisposable> _impl;
};

namespace detail {
// Runs its action on the first Dispose only.
class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}
    void Dispose() override {
        // Move out first: the action may dispose this handle again.
        auto action = std::exchange(_action, nullptr);
        if (action) action();
    }

private:
    std::function<void()> _action;
};
}  // namespace detail

inline Disposable Disposable::Create(std::function<void()> action) {
    return Disposable(std::make_shared<detail::ActionDisposable>(std::move(action)));
}

// A slot that holds at most one handle; assigning after disposal disposes the newcomer at once.
// Operators use it when a source may finish before its subscribe call has returned.
class SingleAssignmentDisposable final : public IDisposable {
public:
    // Holds `d`, or disposes it at once when this slot was disposed already.
    void Set(Disposable d) {
        if (_disposed) {
            d.Dispose();
            return;
        }
        _inner = std::move(d);
    }
    void Dispose() override {
        if (_disposed) return;
        _disposed = true;
        auto inner = std::exchange(_inner, Disposable{});
        inner.Dispose();
    }
    bool IsDisposed() const { return _disposed; }

private:
    Disposable _inner;
    bool _disposed = false;
};

}  // namespace eng::rx
