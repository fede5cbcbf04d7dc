/*
 * Keeps one pool per template on a component that a static weak reference finds again. Spawning
 * goes through GetPool, which creates the registry and the pool on demand. Unspawn follows the
 * object's own mark instead, so it also serves pools made outside the registry.
 */
#include "gui/gui_pool/pool_registry.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "gui/gui_pool/pool_component.h"

namespace Nimbrel::Gui::GuiPool {

eng::WeakRef<PoolRegistry>& PoolRegistry::Current() {
    static eng::WeakRef<PoolRegistry> instance;
    return instance;
}

PoolRegistry& PoolRegistry::GetInstance() {
    PoolRegistry* registry = Current().Get();
    // A registry on its way out is replaced, since pools added to it now would be lost with it.
    if (registry == nullptr || registry->IsDestroying()) {
        auto& object = eng::SceneObject::Create("PoolRegistry");
        registry = &object.AddComponent<PoolRegistry>();
        Current() = registry;
    }
    return *registry;
}

Pool& PoolRegistry::GetPool(const eng::SceneObject& templateObject) {
    PoolRegistry& registry = GetInstance();
    // The lookup inserts an empty pointer for a new template id, which the next line fills; later
    // calls with the same template get that pool.
    auto& pool = registry._pools[templateObject.GetInstanceID()];
    if (!pool) pool = std::make_unique<Pool>(templateObject, &registry.GameObject());
    return *pool;
}

eng::SceneObject& PoolRegistry::Spawn(const eng::SceneObject& templateObject) { return GetPool(templateObject).Spawn(); }

void PoolRegistry::Unspawn(eng::SceneObject& go) {
    auto* mark = go.GetComponent<PoolComponent>();
    if (Pool* pool = mark != nullptr ? mark->OwnerPool() : nullptr) {
        pool->Unspawn(go);
        return;
    }
    eng::Engine::Current().Destroy(go);
}

// Reads the weak reference directly, because GetInstance would create a registry merely to count
// its pools.
std::size_t PoolRegistry::PoolCount() {
    PoolRegistry* registry = Current().Get();
    return registry != nullptr && !registry->IsDestroying() ? registry->_pools.size() : 0;
}

// Destroying a pool ends its life token, so a later Unspawn of one of its spawned objects finds no
// owner and destroys the object.
void PoolRegistry::OnDestroy() {
    // The pools go with their free instances; spawned ones elsewhere then belong to none.
    _pools.clear();
}

}  // namespace Nimbrel::Gui::GuiPool
