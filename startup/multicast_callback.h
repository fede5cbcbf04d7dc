#pragma once
// A list of handlers called together, in the order they were added. Each handler is
// added with its own handle, so an owner can take out exactly the handlers it put in
// while leaving everybody else's in place.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/exceptions.h"

namespace Nimbrel::Common {

// Identifies one handler in one MulticastCallback; the default value names none.
struct CallbackHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CallbackHandle&) const = default;
};

namespace detail {
// Handle ids are unique in the process, so a handle given to the wrong callback removes nothing.
inline std::uint64_t NextCallbackId() {
    static std::uint64_t last = 0;
    return ++last;
}
}  // namespace detail

// Handlers taking `Args...`, invoked together. Invoke walks the list as it stood when
// the call began: a handler added meanwhile waits for the next call, a handler removed
// meanwhile is skipped (its owner may already be gone). A handler may destroy the
// object that owns this callback; Invoke touches nothing of it after that.
template <class... Args>
class MulticastCallback {
public:
    using Handler = std::function<void(Args...)>;

    MulticastCallback() = default;
    // Copying would duplicate handlers whose handles belong to the original.
    MulticastCallback(const MulticastCallback&) = delete;
    MulticastCallback& operator=(const MulticastCallback&) = delete;

    // Appends `handler`; the returned handle removes it again. An empty handler is misuse.
    CallbackHandle Add(Handler handler) {
        if (!handler) throw eng::ArgumentNullException("handler");
        auto node = std::make_shared<Node>(Node{detail::NextCallbackId(), std::move(handler), true});
        _nodes.push_back(node);
        return CallbackHandle{node->id};
    }

    // Removes the handler added with `handle`; false when it is not (or no longer) here.
    bool Remove(CallbackHandle handle) {
        for (auto it = _nodes.begin(); it != _nodes.end(); ++it) {
            if ((*it)->id == handle.id) {
                (*it)->alive = false;
                _nodes.erase(it);
                return true;
            }
        }
        return false;
    }

    // Removes every handler.
    void Clear() {
        for (auto& node : _nodes) node->alive = false;
        _nodes.clear();
    }

    std::size_t Count() const { return _nodes.size(); }
    bool Contains(CallbackHandle handle) const {
        for (const auto& node : _nodes) {
            if (node->id == handle.id) return true;
        }
        return false;
    }

    // Calls every handler with `args`. An exception from a handler ends the call and
    // reaches the caller; later handlers are not called.
    void Invoke(Args... args) const {
        const auto snapshot = _nodes;  // local: `this` may be destroyed by a handler
        for (const auto& node : snapshot) {
            if (node->alive) node->handler(args...);
        }
    }

private:
    struct Node {
        std::uint64_t id;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Node>> _nodes;
};

}  // namespace Nimbrel::Common
