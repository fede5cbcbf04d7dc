#pragma once
// A listener of broadcaster events: a callable taking one EventParams, with an identity
// (which operation on which receiver) so it can be removed again, and the names the
// broadcaster's diagnostics print.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/type_name.h"
#include "utils/event_params.h"

namespace Nimbrel::Utils {

namespace detail {

// The qualified name of the function `Operation` names, as the compiler spells it
// ("Game::MGame::OnLoadingFinished").
template <auto Operation>
constexpr std::string_view QualifiedOperationName() {
    // Spelled in the signature as "[with auto Operation = &Ns::Type::Name; …]" by GCC and
    // "[Operation = &Ns::Type::Name]" by Clang; there is no other way to get at the name.
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "Operation = ";
    constexpr std::size_t start = signature.find(marker);
    if constexpr (start == std::string_view::npos) {
        return "operation";
    } else {
        std::string_view name = signature.substr(start + marker.size());
        name = name.substr(0, name.find_first_of(";]"));
        if (name.starts_with('&')) name.remove_prefix(1);
        return name;
    }
}

// Where the last "::" outside template brackets ends in `name`, or 0 when there is none.
constexpr std::size_t AfterLastScope(std::string_view name) {
    int depth = 0;
    std::size_t after = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') after = i + 2;
    }
    return after;
}

// One address per operation, the same in every translation unit: the identity of
// "which operation" without comparing member pointers of different types.
template <auto Operation>
inline char operationKey = 0;

template <class>
struct MemberOf;
template <class R, class C, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
template <class R, class C, class... A>
struct MemberOf<R (C::*)(A...) const> {
    using Class = const C;
};
template <class R, class C, class... A>
struct MemberOf<R (C::*)(A...) noexcept> {
    using Class = C;
};
template <class R, class C, class... A>
struct MemberOf<R (C::*)(A...) const noexcept> {
    using Class = const C;
};

}  // namespace detail

// Two listeners are equal when they call the same operation on the same receiver object.
// Copies are cheap (the callable is shared) and equal to their original.
class BroadcasterListener {
public:
    using Callback = std::function<void(EventParams)>;

    // `Method` of `receiver`: BroadcasterListener::Bind<&MGame::OnLoadingFinished>(*this).
    // Equal to every other listener bound to the same method of the same object. The
    // receiver must outlive the listener's registration.
    template <auto Method, class Receiver>
    static BroadcasterListener Bind(Receiver& receiver) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>,
                      "Bind<&Type::Method>(receiver) takes a member function; use Bind<&Function>() for a free one");
        using Class = typename detail::MemberOf<decltype(Method)>::Class;
        static_assert(std::is_invocable_v<decltype(Method), Class*, EventParams&>,
                      "a listener method takes one EventParams (by value or reference)");
        Class* self = &receiver;  // the declaring class: a derived or a base view of one object is one receiver
        constexpr std::string_view name = detail::QualifiedOperationName<Method>();
        return BroadcasterListener(
            [self](EventParams args) { (self->*Method)(args); }, eng::TypeName<std::remove_const_t<Class>>(),
            std::string(name.substr(detail::AfterLastScope(name))), static_cast<const void*>(self),
            &detail::operationKey<Method>);
    }

    // The free or static function `Function`: BroadcasterListener::Bind<&OnLoaded>(). Its
    // owning type is the scope it is declared in ("" for the global namespace).
    template <auto Function>
    static BroadcasterListener Bind() {
        static_assert(std::is_invocable_v<decltype(Function), EventParams&>,
                      "Bind<&Function>() takes a function of one EventParams; use Bind<&Type::Method>(receiver) for a "
                      "member");
        constexpr std::string_view name = detail::QualifiedOperationName<Function>();
        constexpr std::size_t after = detail::AfterLastScope(name);
        return BroadcasterListener([](EventParams args) { Function(args); },
                                   std::string(name.substr(0, after >= 2 ? after - 2 : 0)),
                                   std::string(name.substr(after)), nullptr, &detail::operationKey<Function>);
    }

    // Any callable (a lambda) without a receiver the broadcaster could compare: this listener
    // and its copies are equal only to each other, so keep a copy to remove it. `ownerType`
    // and `operation` are what PrintListenersFor shows ("{ownerType}.{operation}").
    BroadcasterListener(Callback callback, std::string ownerType, std::string operation);

    // Calls the listener with `args`.
    void operator()(EventParams args) const { _target->callback(std::move(args)); }

    // The full name of the type the operation belongs to, and the operation's name.
    const std::string& OwnerTypeName() const { return _target->ownerType; }
    const std::string& OperationName() const { return _target->operation; }

    bool operator==(const BroadcasterListener& other) const {
        return _receiver == other._receiver && _operation == other._operation;
    }

private:
    struct Target {
        Callback callback;
        std::string ownerType;
        std::string operation;
    };

    BroadcasterListener(Callback callback, std::string ownerType, std::string operation,
                        const void* receiver, const void* operationKey);

    std::shared_ptr<const Target> _target;
    const void* _receiver;
    const void* _operation;
};

}  // namespace Nimbrel::Utils
