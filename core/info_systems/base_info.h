#pragma once
// The classes game infos derive from.
#include "core/info_systems/base_info_core.h"
#include "core/info_systems/info_core.h"

namespace Corvane::Common::InfoSystems::InfoImplementation {

// Seals the engine hooks: an info that redeclares one does not compile, and uses
// OnCreate() / OnInfoEnable() instead.
template <class T = void>
class BaseInfo : public BaseInfoCore<T> {
protected:
    void Awake() final { BaseInfoCore<T>::Awake(); }
    void Start() final { BaseInfoCore<T>::Start(); }
    void OnEnable() final { BaseInfoCore<T>::OnEnable(); }
    void OnDisable() final { BaseInfoCore<T>::OnDisable(); }
    void OnDestroy() final { BaseInfoCore<T>::OnDestroy(); }
    void Update() final {}
    void FixedUpdate() final {}
};

// The untyped info: only the bag, never listed in the registry.
template <>
class BaseInfo<void> : public BaseInfoCore<> {};

}  // namespace Corvane::Common::InfoSystems::InfoImplementation
