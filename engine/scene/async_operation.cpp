#include "engine/scene/async_operation.h"

#include "engine/log.h"

namespace eng {

rx::Observable<AsyncOperation*> AsyncOperation::Completed() {
    auto self = shared_from_this();
    return rx::Observable<AsyncOperation*>([self](rx::Observer<AsyncOperation*> observer) -> rx::Disposable {
        if (self->_ended) {
            observer.OnNext(self.get());
            observer.OnCompleted();
            return {};
        }
        return self->_completed.Subscribe(std::move(observer));
    });
}

void AsyncOperation::SetDone() {
    if (_ended) return;
    _progress = 1.0f;
    _done = true;
}

void AsyncOperation::FinishDone() {
    if (_ended) return;
    SetDone();
    End();
}

void AsyncOperation::FinishFailed(std::string error) {
    if (_ended) return;
    _error = std::move(error);
    End();
}

void AsyncOperation::Abandon(std::string error) {
    if (_ended) return;
    _error = std::move(error);
    _ended = true;
}

void AsyncOperation::End() {
    _ended = true;
    // Keep this alive through the callbacks: a subscriber may drop the last outside handle.
    auto self = shared_from_this();
    // A throwing subscriber is its own fault; the operation's outcome stands.
    LogIfThrows([this] {
        _completed.OnNext(this);
        _completed.OnCompleted();
    });
}

}  // namespace eng
