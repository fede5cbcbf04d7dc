#pragma once
// The unit of work a TaskQueue runs.
#include <memory>

#include "engine/exceptions.h"
#include "startup/multicast_callback.h"

namespace Nimbrel::Common {

// A piece of work that finishes later through a callback. `T` is the task type a queue
// holds (an interface deriving from ITask<T>). Tasks live in a std::shared_ptr (make
// them with std::make_shared): they report with a shared pointer to themselves, so a
// handler can keep the task it was told about.
//
// A task raises at most one of Complete/Error, once, and only while it is running (from
// Start until it reports or is stopped). Start may report before it returns.
template <class T>
class ITask : public std::enable_shared_from_this<T> {
public:
    using Callback = MulticastCallback<std::shared_ptr<T>>;

    virtual ~ITask() = default;

    // Raised with the task itself when it has finished successfully.
    virtual Callback& Complete() = 0;
    // Raised with the task itself when it has failed.
    virtual Callback& Error() = 0;
    // Begins the work.
    virtual void Start() = 0;
    // Abandons the work.
    virtual void Stop() = 0;

protected:
    // The shared pointer this task reports with; fails with a message naming the fix
    // when the task is not owned by one.
    std::shared_ptr<T> Self() {
        auto self = this->weak_from_this().lock();
        if (!self) {
            throw eng::InvalidOperationException(
                "A task must be owned by a std::shared_ptr before it runs: create it with std::make_shared");
        }
        return self;
    }
};

}  // namespace Nimbrel::Common
