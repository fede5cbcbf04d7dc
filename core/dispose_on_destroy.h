#pragma once
// A component that disposes what it holds when its scene object is destroyed.
#include "engine/component.h"
#include "engine/rx/composite_disposable.h"

namespace Corvane::Common {

// Disposes its handles in OnDestroy; an object destroyed without ever being active
// gets no OnDestroy, so the destructor disposes whatever is still held.
class DisposeOnDestroy final : public eng::Component {
public:
    // Holds `handle` until the object goes.
    void Add(eng::rx::Disposable handle) { _held.Add(std::move(handle)); }
    // Handles held now.
    std::size_t Count() const { return _held.Count(); }

protected:
    void OnDestroy() override { _held.Dispose(); }

private:
    eng::rx::CompositeDisposable _held;  // its destructor is the backstop
};

}  // namespace Corvane::Common
