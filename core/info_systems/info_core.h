#pragma once
// The root of every info: what systems and the registry need to know about an info
// without knowing its type.
#include "engine/component.h"
#include "engine/rx/composite_disposable.h"

namespace Corvane::Common::InfoSystems::InfoImplementation {

// `BaseInfoCore<>` is the untyped root; `BaseInfoCore<T>` (base_info_core.h) the typed one.
template <class T = void>
class BaseInfoCore;

// Carries the bag of everything that must end when the info goes away.
template <>
class BaseInfoCore<void> : public eng::Behaviour {
public:
    // Cleared when the info is disabled: its own subscriptions, its pending addition to
    // the registry and systems' pending registrations of it.
    eng::rx::DisposableBag LifetimeDisposables;

    // True while the info is listed in the registry.
    virtual bool IsInRegistry() const { return false; }

protected:
    BaseInfoCore() = default;
};

}  // namespace Corvane::Common::InfoSystems::InfoImplementation
