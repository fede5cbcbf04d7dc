#pragma once
// Infos and systems must not hide the framework's own engine hooks; they use the
// framework's hooks (OnCreate, OnInfoEnable, OnSystemEnable …) instead.
//
// Two mechanisms enforce that:
// - at compile time the bases declare the seven engine hooks (Awake, Start, OnEnable,
//   OnDisable, OnDestroy, Update, FixedUpdate) `final`: a class that redeclares one
//   with the engine's signature (with or without `override`, even `static`) does not
//   compile. That is every declaration that would replace a hook.
// - at construction the class is checked for public member functions it declares
//   itself under one of those names with another signature (`void Update(float)`,
//   `void OnEnable() const`): they replace nothing, but their author meant them to, so
//   the error in the log points them to the framework's hooks. Non-public members and
//   names declared more than once (overloads) cannot be seen from outside the class and
//   are not reported; the compile-time rule still covers the engine signatures.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/type_name.h"

namespace Corvane::Common::InfoSystems {

namespace detail {
// Whether `Member` (the type of `&T::name`) is a member function declared by T itself:
// the class of a member pointer is the class that declares the member.
template <class T, class Member>
struct DeclaredByItself : std::false_type {};
template <class T, class Class, class F>
struct DeclaredByItself<T, F Class::*> : std::bool_constant<std::is_same_v<T, Class> && std::is_function_v<F>> {};
}  // namespace detail

// The engine hook names among which T itself declares a public member function, in the
// order creation, first update, enable, disable, destruction, frame, physics step.
template <class T>
std::vector<std::string_view> OwnLifecycleHookNames() {
    std::vector<std::string_view> names;
// The member name has to be spelled out, and a macro keeps the seven checks identical.
#define DW_CHECK_HOOK(hook)                                                              \
    if constexpr (requires { &T::hook; }) {                                              \
        if constexpr (detail::DeclaredByItself<T, decltype(&T::hook)>::value) names.push_back(#hook); \
    }
    DW_CHECK_HOOK(Awake)
    DW_CHECK_HOOK(Start)
    DW_CHECK_HOOK(OnEnable)
    DW_CHECK_HOOK(OnDisable)
    DW_CHECK_HOOK(OnDestroy)
    DW_CHECK_HOOK(Update)
    DW_CHECK_HOOK(FixedUpdate)
#undef DW_CHECK_HOOK
    return names;
}

// Logs (engine log, error) "[<kind>]: Prohibited method declared! <kind> = <className>;
// methodName = <name>" for each name.
void ReportProhibitedMethods(std::string_view kind, const std::string& className,
                             const std::vector<std::string_view>& methodNames);

// The check of an info class T, run by BaseInfoCore<T> on construction.
template <class T>
void CheckInfoClass() {
    auto names = OwnLifecycleHookNames<T>();
    if (!names.empty()) ReportProhibitedMethods("BaseInfo", eng::TypeName<T>(), names);
}

// The check of a system class T, run by AddSystem<T> (base_system.h).
template <class T>
void CheckSystemClass() {
    auto names = OwnLifecycleHookNames<T>();
    if (!names.empty()) ReportProhibitedMethods("BaseSystem", eng::TypeName<T>(), names);
}

}  // namespace Corvane::Common::InfoSystems
