#pragma once
// Ties a handle to the life of a contract's owner.
#include <memory>
#include <type_traits>

#include "core/contract.h"
#include "core/dispose_on_destroy.h"
#include "engine/rx/disposable.h"
#include "engine/scene_object.h"

namespace Corvane::Common::Extensions {

class IDisposableExtension {
public:
    // Returns `disposable`. When the contract's Target is a scene object, the disposable
    // is disposed when that object is destroyed; otherwise (no contract, no target, a
    // target that is not a scene object) it is disposed at once.
    // `D`: eng::rx::Disposable, anything convertible to it (a routine), or a
    // std::shared_ptr to an IDisposable.
    template <class D>
    static D AddTo(D disposable, const Contract<>* contract) {
        eng::rx::Disposable handle = ToHandle(disposable);
        auto* owner = contract != nullptr ? dynamic_cast<eng::SceneObject*>(contract->Target()) : nullptr;
        if (owner == nullptr) {
            handle.Dispose();
            return disposable;
        }
        auto* keeper = owner->GetComponent<DisposeOnDestroy>();
        if (keeper == nullptr || keeper->IsDestroying()) keeper = &owner->AddComponent<DisposeOnDestroy>();
        keeper->Add(std::move(handle));
        return disposable;
    }
    template <class D, class C>
    static D AddTo(D disposable, const std::shared_ptr<C>& contract) {
        return AddTo(std::move(disposable), static_cast<const Contract<>*>(contract.get()));
    }

private:
    template <class D>
    static eng::rx::Disposable ToHandle(const D& disposable) {
        if constexpr (std::is_convertible_v<const D&, eng::rx::Disposable>) {
            return disposable;
        } else {
            static_assert(std::is_base_of_v<eng::rx::IDisposable, typename D::element_type>,
                          "AddTo takes an eng::rx::Disposable, a routine or a shared_ptr to an IDisposable");
            return eng::rx::Disposable(std::static_pointer_cast<eng::rx::IDisposable>(disposable));
        }
    }
};

}  // namespace Corvane::Common::Extensions
