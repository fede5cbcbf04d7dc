#pragma once
// One subscriber of the update provider: a target object and an operation on it.
// Two handlers are equal when both the target and the operation are the same, which
// is what lets the provider ignore a second subscription of the same handler.
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace Corvane::Common {

// A callable bound to (target, operation). Cheap to copy: member handlers hold no
// heap state, because the provider copies its whole list on every change.
template <class... Args>
class UpdateHandler {
public:
    // `method` of `target`, e.g. UpdateHandler<float>(this, &Mover::Tick). Virtual
    // methods dispatch to the target's override.
    template <class T>
    UpdateHandler(T* target, void (T::*method)(Args...)) : _target(target), _isMember(true) {
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(_operation), "member pointer does not fit the handler");
        std::memcpy(_operation, &method, sizeof(Method));
        _call = [](const UpdateHandler& self, Args... args) {
            Method m;
            std::memcpy(&m, self._operation, sizeof(Method));
            (static_cast<T*>(const_cast<void*>(self._target))->*m)(args...);
        };
    }

    // Any callable; `target` and `key` stand for its identity (typically the subscriber
    // and the address of something unique to the subscription), so it can be removed again.
    UpdateHandler(const void* target, const void* key, std::function<void(Args...)> fn)
        : _target(target),
          _function(std::make_shared<const std::function<void(Args...)>>(std::move(fn))) {
        std::memcpy(_operation, &key, sizeof(key));
        _call = [](const UpdateHandler& self, Args... args) {
            if (*self._function) (*self._function)(args...);
        };
    }

    // Runs the operation on the target.
    void operator()(Args... args) const { _call(*this, args...); }

    // The object the handler acts on (or stands for).
    const void* Target() const { return _target; }

    friend bool operator==(const UpdateHandler& a, const UpdateHandler& b) {
        return a._target == b._target && a._isMember == b._isMember &&
               std::memcmp(a._operation, b._operation, sizeof(a._operation)) == 0;
    }

private:
    using Call = void (*)(const UpdateHandler&, Args...);

    const void* _target = nullptr;
    // The member pointer's bytes (or the key's): its identity as an operation.
    unsigned char _operation[2 * sizeof(void*)] = {};
    bool _isMember = false;
    Call _call = nullptr;
    std::shared_ptr<const std::function<void(Args...)>> _function;
};

}  // namespace Corvane::Common
