#pragma once
// A container of contracts keyed by type: managers register theirs, everybody else
// resolves them now or waits for them. Main thread only.
#include <cstdint>
#include <exception>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <unordered_map>

#include "core/contract.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/type_name.h"

namespace Corvane::Common {

// At most one contract per key type. Every successful registration is announced to
// waiting resolvers after the map has been updated, inside the Register call.
class Container final : public eng::rx::IDisposable {
public:
    using ContractPtr = std::shared_ptr<Contract<>>;

    Container();
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Registers `contract` under its own runtime type. Throws ArgumentNullException("contract")
    // for null, InvalidOperationException when the key or the contract is already held.
    // The handle unregisters it.
    eng::rx::Disposable Register(ContractPtr contract);
    // Registers `contract` under the key `type` (e.g. `&typeid(CData)`); the handle is a
    // composite holding the one registration handle.
    eng::rx::Disposable Register(ContractPtr contract, const std::type_info* type);
    // The registration itself; the handle's first disposal unregisters it, later ones do
    // nothing, and it never removes a newer registration made under the same key.
    eng::rx::Disposable RegisterLocal(ContractPtr contract, const std::type_info* type);

    // Removes the key if present. Nobody is notified; holders keep their references.
    void Unregister(std::type_index type);

    // The contract stored under the exact key T now, or null. Throws InvalidCastException
    // when the stored contract is not a T.
    template <class T>
    std::shared_ptr<T> Resolve() const {
        auto it = _state->contracts.find(typeid(T));
        if (it == _state->contracts.end()) return nullptr;
        return CastOrThrow<T>(it->second.contract);
    }

    // One T, then completion. Each subscription looks up the exact key T at once; when it
    // is absent, it waits for the first registered contract that is an instance of T
    // (under any key). The invalid-cast failure arrives as the stream's error.
    template <class T>
    eng::rx::Observable<std::shared_ptr<T>> ResolveAsync() const {
        auto state = _state;
        return eng::rx::Observable<std::shared_ptr<T>>([state](eng::rx::Observer<std::shared_ptr<T>> o) {
            auto it = state->contracts.find(typeid(T));
            if (it != state->contracts.end()) {
                std::shared_ptr<T> found;
                try {
                    found = CastOrThrow<T>(it->second.contract);
                } catch (...) {
                    o.OnError(std::current_exception());
                    return eng::rx::Disposable{};
                }
                o.OnNext(found);
                o.OnCompleted();
                return eng::rx::Disposable{};
            }
            return InstancesOf<T>(*state).Take(1).Subscribe(Guarded(std::move(o)));
        });
    }

    // Never completes: the T registered under the exact key T now (if any), then every
    // later registered contract that is an instance of T.
    template <class T>
    eng::rx::Observable<std::shared_ptr<T>> ResolveStream() const {
        auto state = _state;
        return eng::rx::Observable<std::shared_ptr<T>>([state](eng::rx::Observer<std::shared_ptr<T>> o) {
            std::shared_ptr<T> current;
            auto it = state->contracts.find(typeid(T));
            if (it != state->contracts.end()) {
                try {
                    current = CastOrThrow<T>(it->second.contract);
                } catch (...) {
                    o.OnError(std::current_exception());
                    return eng::rx::Disposable{};
                }
            }
            // Attach before delivering the current one, so a registration made by the
            // subscriber while it handles that value is not missed.
            auto attachment = InstancesOf<T>(*state).Subscribe(Guarded(o));
            if (current) o.OnNext(current);
            return attachment;
        });
    }

    // Clears the map. Waiting resolvers keep waiting; nobody is notified.
    void Dispose() override;

    // Registered contracts; for diagnostics and tests.
    std::size_t Count() const { return _state->contracts.size(); }

private:
    struct Entry {
        ContractPtr contract;
        std::uint64_t registration;  // tells a handle's own registration from a later one
    };
    // Shared with handles and streams, so either may outlive the container safely.
    struct State {
        std::unordered_map<std::type_index, Entry> contracts;
        eng::rx::Subject<ContractPtr> newContract;
        std::uint64_t nextRegistration = 1;
    };

    // A waiter that throws is reported, not let loose inside Register: the registration
    // must finish and every other waiter must still be served.
    template <class T>
    static eng::rx::Observer<T> Guarded(eng::rx::Observer<T> o) {
        return eng::rx::Observer<T>{[o](const T& v) {
                                        eng::LogIfThrows([&] { o.OnNext(v); }, nullptr, "a contract waiter");
                                    },
                                    o.onError, [o] {
                                        try {
                                            o.OnCompleted();
                                        } catch (const std::exception& e) {
                                            eng::Log::Exception(e);
                                        } catch (...) {
                                            eng::Log::Write(eng::LogType::Exception, "A contract waiter threw");
                                        }
                                    }};
    }

    template <class T>
    static std::shared_ptr<T> CastOrThrow(const ContractPtr& stored) {
        static_assert(std::is_polymorphic_v<T>, "contracts are resolved by a class or interface type");
        auto typed = std::dynamic_pointer_cast<T>(stored);
        if (!typed) {
            const auto& c = *stored;  // named first: typeid on a dereference inside the call would warn
            throw eng::InvalidCastException("The contract registered under " + eng::TypeName<T>() + " is a " +
                                            eng::TypeName(typeid(c)) + ", not a " + eng::TypeName<T>());
        }
        return typed;
    }

    template <class T>
    static eng::rx::Observable<std::shared_ptr<T>> InstancesOf(State& state) {
        return state.newContract.AsObservable()
            .Where([](const ContractPtr& c) { return std::dynamic_pointer_cast<T>(c) != nullptr; })
            .Select([](const ContractPtr& c) { return std::dynamic_pointer_cast<T>(c); });
    }

    std::shared_ptr<State> _state;
};

}  // namespace Corvane::Common
