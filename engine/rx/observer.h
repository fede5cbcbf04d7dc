#pragma once
// The receiving end of a stream: a value callback, an error callback and a completion callback.
#include <exception>
#include <functional>

namespace eng::rx {

// Any of the three callbacks may be empty.
template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onCompleted;

    void OnNext(const T& value) const {
        if (onNext) onNext(value);
    }
    // With no error callback the error is raised to whoever pushed it, so nothing fails silently.
    void OnError(std::exception_ptr error) const {
        if (onError) {
            onError(error);
        } else {
            std::rethrow_exception(error);
        }
    }
    void OnCompleted() const {
        if (onCompleted) onCompleted();
    }
};

}  // namespace eng::rx
