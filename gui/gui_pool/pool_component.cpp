/*
 * Ties an instance to its pool through a weak token, so that a pool that is gone reads as null and
 * not as a dangling pointer.
 */
#include "gui/gui_pool/pool_component.h"

#include "gui/gui_pool/pool.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::Gui::GuiPool {

Pool* PoolComponent::OwnerPool() const {
    // The token's value is the pool's address, and the pool holds the lasting reference to it, so
    // lock() comes back empty once the pool is destroyed.
    auto life = _pool.lock();
    return life ? *life : nullptr;
}

void PoolComponent::SetOwnerPool(const Pool& pool) { _pool = pool.LifeToken(); }

void PoolComponent::Unspawn() {
    if (Pool* pool = OwnerPool()) {
        pool->Unspawn(GameObject());
        return;
    }
    Nimbrel::Utils::NimbrelLog::LogError(
        "PoolComponent.Unspawn: this object belongs to no live pool; destroy it instead, or spawn it through a pool",
        &GameObject());
}

}  // namespace Nimbrel::Gui::GuiPool
