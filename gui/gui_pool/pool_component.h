#pragma once
// The mark a GuiPool::Pool puts on every instance it makes: which pool owns it.
// API: PoolComponent::OwnerPool(), SetOwnerPool(pool), Unspawn()
#include <memory>

#include "engine/component.h"

namespace Nimbrel::Gui::GuiPool {

class Pool;

// Added by Pool::Allocate. A spawned instance may outlive its pool (a pool made by a list
// that is gone), so the owner is watched, not trusted.
class PoolComponent : public eng::Component {
public:
    // The pool that owns this instance; null for a copy of a pooled object and once the
    // pool is gone.
    Pool* OwnerPool() const;
    void SetOwnerPool(const Pool& pool);
    // Returns the own object to its pool; without a pool it is reported and left alone.
    void Unspawn();

    // A copy of a pooled object was not made by the pool: it belongs to none.
    void CopyFrom(const PoolComponent&) {}

private:
    std::weak_ptr<Pool* const> _pool;
};

}  // namespace Nimbrel::Gui::GuiPool
