/*
 * Both constructors end in the private one, which pairs the shared callable and names with the two
 * pointers that equality compares.
 */
#include "utils/broadcaster_listener.h"

#include "engine/exceptions.h"

namespace Nimbrel::Utils {

// An empty callback throws in the delegated constructor before the body runs, so the key taken
// here is never null.
BroadcasterListener::BroadcasterListener(Callback callback, std::string ownerType, std::string operation)
    : BroadcasterListener(std::move(callback), std::move(ownerType), std::move(operation), nullptr, nullptr) {
    // A listener of its own: its shared target is the identity its copies share.
    _operation = _target.get();
}

BroadcasterListener::BroadcasterListener(Callback callback, std::string ownerType, std::string operation,
                                         const void* receiver, const void* operationKey)
    : _target(callback ? std::make_shared<const Target>(Target{std::move(callback), std::move(ownerType),
                                                               std::move(operation)})
                       : nullptr),
      _receiver(receiver),
      _operation(operationKey) {
    // operator() and the name getters dereference _target unchecked, so construction must fail
    // without one.
    if (!_target) throw eng::ArgumentNullException("callback");
}

}  // namespace Nimbrel::Utils
