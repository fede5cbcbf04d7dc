#include "core/container.h"

#include <algorithm>

#include "engine/rx/composite_disposable.h"

namespace Corvane::Common {

Container::Container() : _state(std::make_shared<State>()) {}

Container::~Container() = default;

eng::rx::Disposable Container::Register(ContractPtr contract) {
    if (!contract) throw eng::ArgumentNullException("contract");
    const auto& c = *contract;  // named first: typeid on a dereference inside the call would warn
    return Register(std::move(contract), &typeid(c));
}

eng::rx::Disposable Container::Register(ContractPtr contract, const std::type_info* type) {
    if (type == nullptr) throw eng::ArgumentNullException("type");
    // A group of the one handle that ends only when disposed: dropping the handle keeps the
    // registration, since some managers let theirs go on purpose (a bag would dispose it
    // in its destructor).
    auto handle = RegisterLocal(std::move(contract), type);
    return eng::rx::Disposable::Create([handle] { handle.Dispose(); });
}

eng::rx::Disposable Container::RegisterLocal(ContractPtr contract, const std::type_info* type) {
    if (!contract) throw eng::ArgumentNullException("contract");
    if (type == nullptr) throw eng::ArgumentNullException("type");
    auto& map = _state->contracts;
    const bool held =
        std::any_of(map.begin(), map.end(), [&](const auto& entry) { return entry.second.contract == contract; });
    if (held || map.contains(*type)) {
        throw eng::InvalidOperationException("Current type " + eng::TypeName(*type) +
                                             " of contract is exists in container");
    }
    const std::type_index key(*type);
    const std::uint64_t registration = _state->nextRegistration++;
    map.emplace(key, Entry{contract, registration});
    std::weak_ptr<State> weak = _state;
    auto handle = eng::rx::Disposable::Create([weak, key, registration] {
        auto state = weak.lock();
        if (!state) return;
        auto it = state->contracts.find(key);
        // Only our own registration: after a clear and a new Register the key is someone else's.
        if (it != state->contracts.end() && it->second.registration == registration) state->contracts.erase(it);
    });
    // Waiters are served last, when the map already shows the new contract.
    _state->newContract.OnNext(contract);
    return handle;
}

void Container::Unregister(std::type_index type) { _state->contracts.erase(type); }

void Container::Dispose() { _state->contracts.clear(); }

}  // namespace Corvane::Common
