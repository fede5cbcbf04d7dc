#pragma once
// The typed system cores, BaseSystemCore<T0> … BaseSystemCore<T0, …, T4>. Each arity
// derives from the one below and adds one info type:
//   Awake     the arity below, then (first type only) take the registry;
//   OnEnable  the arity below, then pass over the existing infos of its type; the first
//             type then subscribes to the registry's announcements. So existing T0 infos
//             come before the subscription, existing T1 … T4 infos after it;
//   pair ops  the arity below, then its own type (exact type match);
//   per frame the list-taking OnUpdate/OnFixedUpdate of the arity below are sealed empty,
//             so a typed system is updated only through the form with all its lists.
//
// Delivery of an existing info x: skipped when x's object is inactive in the hierarchy;
// at once when Initialized; otherwise held (in x's LifetimeDisposables) until Initialized,
// then delivered if x's object is still active. Removals are reported only while
// Initialized, without an activity test.
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/info_systems/base_system_core.h"
#include "core/info_systems/info_core.h"
#include "core/info_systems/info_list.h"
#include "core/info_systems/infos.h"
#include "engine/exceptions.h"
#include "engine/scene_object.h"
#include "engine/type_name.h"

namespace Corvane::Common::InfoSystems::SystemImplementation {

namespace detail {
template <class... Ts>
struct TypeList {};

// Splits a pack into all-but-last and last.
template <class Done, class... Rest>
struct SplitLast;
template <class... Done, class Last>
struct SplitLast<TypeList<Done...>, Last> {
    using Prefix = TypeList<Done...>;
    using Back = Last;
};
template <class... Done, class Head, class Next, class... Rest>
struct SplitLast<TypeList<Done...>, Head, Next, Rest...> : SplitLast<TypeList<Done..., Head>, Next, Rest...> {};

// Stands in for the info types a system does not have, so the accessors of higher
// arities can be declared (and hidden by their constraints) at every arity.
struct NoInfo {};

template <std::size_t I, class... Ts>
struct TypeAtOr {
    using type = NoInfo;
};
template <std::size_t I, class... Ts>
    requires(I < sizeof...(Ts))
struct TypeAtOr<I, Ts...> {
    using type = std::tuple_element_t<I, std::tuple<Ts...>>;
};

template <class T, class... Ts>
constexpr std::size_t CountOf = (std::size_t{0} + ... + (std::is_same_v<T, Ts> ? 1 : 0));
}  // namespace detail

template <class Prefix, class TLast>
class TypedSystemCore;

// Arity sizeof...(P) + 1, adding TLast on top of BaseSystemCore<P...>.
template <class... P, class TLast>
class TypedSystemCore<detail::TypeList<P...>, TLast> : public BaseSystemCore<P...> {
    using Base = BaseSystemCore<P...>;
    static constexpr std::size_t Arity = sizeof...(P) + 1;
    template <std::size_t I>
    using At = typename detail::TypeAtOr<I, P..., TLast>::type;

    static_assert(std::is_base_of_v<InfoImplementation::BaseInfoCore<TLast>, TLast>,
                  "system info types must be infos: class MyInfo : public BaseInfo<MyInfo>");
    static_assert(detail::CountOf<TLast, P...> == 0, "a system names each info type once");

public:
    // The registry, from creation on; null when the system was created during shutdown.
    Infos* InfosContainer() const { return this->_infosContainer.Get(); }

    std::type_index T0Type() const { return typeid(At<0>); }
    std::type_index T1Type() const requires(Arity > 1) { return typeid(At<1>); }
    std::type_index T2Type() const requires(Arity > 2) { return typeid(At<2>); }
    std::type_index T3Type() const requires(Arity > 3) { return typeid(At<3>); }
    std::type_index T4Type() const requires(Arity > 4) { return typeid(At<4>); }

    // The registry's live lists. Reachable from creation on (not in OnCreate); throw
    // InvalidOperationException before that or when there is no registry.
    InfoList<At<0>> Info0List() const { return ListOf<At<0>>(); }
    InfoList<At<1>> Info1List() const requires(Arity > 1) { return ListOf<At<1>>(); }
    InfoList<At<2>> Info2List() const requires(Arity > 2) { return ListOf<At<2>>(); }
    InfoList<At<3>> Info3List() const requires(Arity > 3) { return ListOf<At<3>>(); }
    InfoList<At<4>> Info4List() const requires(Arity > 4) { return ListOf<At<4>>(); }

protected:
    void Awake() override {
        Base::Awake();
        if constexpr (Arity == 1) this->_infosContainer = Infos::Instance();
    }

    void OnEnable() override {
        Base::OnEnable();
        Infos* registry = InfosContainer();
        if (registry == nullptr) return;
        PassOverExisting(*registry);
        if constexpr (Arity == 1) {
            this->LifetimeDisposables.Add(registry->NewInfoAdded.Subscribe([this](const InfoPair& pair) {
                if (this->Initialized()) {
                    OnNewInfoAdded(pair);
                } else {
                    this->WhenInitialized(pair.second->LifetimeDisposables, [this, pair] { OnNewInfoAdded(pair); });
                }
            }));
            this->LifetimeDisposables.Add(registry->InfoRemoved.Subscribe([this](const InfoPair& pair) {
                if (this->Initialized()) OnInfoRemoved(pair);
            }));
        }
    }

    // The per-type overloads of the arities below stay visible beside this arity's.
    using Base::OnFixedUpdate;
    using Base::OnInfoRegistered;
    using Base::OnInfoRemoved;
    using Base::OnUpdate;

    void OnNewInfoAdded(const InfoPair& pair) override {
        Base::OnNewInfoAdded(pair);
        if (pair.first == std::type_index(typeid(TLast)) && pair.second->GameObject().ActiveInHierarchy()) {
            auto& info = static_cast<TLast&>(*pair.second);
            this->Deliver([&] { OnInfoRegistered(info); });
        }
    }
    void OnInfoRemoved(const InfoPair& pair) override {
        Base::OnInfoRemoved(pair);
        if (pair.first == std::type_index(typeid(TLast))) {
            auto& info = static_cast<TLast&>(*pair.second);
            this->Deliver([&] { OnInfoRemoved(info); });
        }
    }

    // An info of this type has become available to the system / has gone.
    virtual void OnInfoRegistered(TLast& /*info*/) {}
    virtual void OnInfoRemoved(TLast& /*info*/) {}

    void OnProviderUpdate(float dt) override {
        if (this->Initialized()) OnUpdate(dt, ListOf<P>()..., ListOf<TLast>());
    }
    void OnProviderFixedUpdate() override {
        if (this->Initialized()) OnFixedUpdate(ListOf<P>()..., ListOf<TLast>());
    }

    // The arity below's per-frame forms, sealed: only the form with all lists is called.
    void OnUpdate(float /*dt*/, InfoList<P>...) final {}
    void OnFixedUpdate(InfoList<P>...) final {}
    // Each frame / physics step with the live lists in type order (ISystemWithUpdate /
    // ISystemWithFixedUpdate only).
    virtual void OnUpdate(float /*dt*/, InfoList<P>..., InfoList<TLast>) {}
    virtual void OnFixedUpdate(InfoList<P>..., InfoList<TLast>) {}

private:
    template <class T>
    InfoList<T> ListOf() const {
        Infos* registry = InfosContainer();
        if (registry == nullptr) {
            throw eng::InvalidOperationException(
                "The info lists of " + eng::TypeName(typeid(*this)) +
                " are reachable from its creation on (OnSystemEnable and later, not OnCreate) and need the registry");
        }
        return registry->GetInfosOfType<T>();
    }

    // Walks a copy of the list, so a handler that disables an info cannot break the walk;
    // infos taken out of the registry meanwhile are skipped.
    void PassOverExisting(Infos& registry) {
        InfoLinkedList& live = registry.GetInfosOfType(typeid(TLast));
        const std::vector<InfoImplementation::BaseInfoCore<>*> existing(live.begin(), live.end());
        for (auto* info : existing) {
            if (info->IsInRegistry()) TryRegister(static_cast<TLast&>(*info));
        }
    }

    void TryRegister(TLast& info) {
        if (!info.GameObject().ActiveInHierarchy()) return;
        if (this->Initialized()) {
            this->Deliver([&] { OnInfoRegistered(info); });
            return;
        }
        TLast* held = &info;
        this->WhenInitialized(info.LifetimeDisposables, [this, held] {
            if (held->GameObject().ActiveInHierarchy()) this->Deliver([&] { OnInfoRegistered(*held); });
        });
    }
};

// BaseSystemCore<T0, …, Tn>: the typed core for those info types (up to five).
template <class... Ts>
class BaseSystemCore : public TypedSystemCore<typename detail::SplitLast<detail::TypeList<>, Ts...>::Prefix,
                                              typename detail::SplitLast<detail::TypeList<>, Ts...>::Back> {
    static_assert(sizeof...(Ts) <= 5, "a system names at most five info types");
};

}  // namespace Corvane::Common::InfoSystems::SystemImplementation
