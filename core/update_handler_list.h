#pragma once
// A multicast list of update handlers, used like an event: `list += h`, `list -= h`.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/update_handler.h"

namespace Corvane::Common {

// Handlers in subscription order. The list is replaced as a whole on every change, so
// an `Invoke` walks the list as it stood when it began: a handler removed meanwhile is
// still called in that walk, one added is first called in the next.
template <class... Args>
class UpdateHandlerList {
public:
    using Handler = UpdateHandler<Args...>;

    // Appends `handler`; an equal handler already present is not looked for.
    UpdateHandlerList& operator+=(const Handler& handler) {
        auto next = std::make_shared<std::vector<Handler>>(*_handlers);
        next->push_back(handler);
        _handlers = std::move(next);
        return *this;
    }

    // Removes the last equal handler, like removing a delegate; an absent one is ignored.
    UpdateHandlerList& operator-=(const Handler& handler) {
        auto it = std::find(_handlers->rbegin(), _handlers->rend(), handler);
        if (it == _handlers->rend()) return *this;
        auto next = std::make_shared<std::vector<Handler>>(*_handlers);
        next->erase(next->begin() + (std::distance(it, _handlers->rend()) - 1));
        _handlers = std::move(next);
        return *this;
    }

    bool Contains(const Handler& handler) const {
        return std::find(_handlers->begin(), _handlers->end(), handler) != _handlers->end();
    }
    std::size_t Count() const { return _handlers->size(); }
    bool Empty() const { return _handlers->empty(); }

    // Calls every handler in order; an exception from one ends the walk and reaches the caller.
    void Invoke(Args... args) const {
        auto snapshot = _handlers;  // keeps this walk's list alive whatever the handlers change
        for (const Handler& handler : *snapshot) handler(args...);
    }

private:
    std::shared_ptr<const std::vector<Handler>> _handlers = std::make_shared<const std::vector<Handler>>();
};

}  // namespace Corvane::Common
