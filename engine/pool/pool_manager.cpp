/*
 * Keeps a registry of object pools by name, through which pools are looked up, made and destroyed.
 * The registry holds weak references and so does not keep a pool alive; a lookup that meets a
 * freed pool drops its entry. CreatePool builds a scene object with a SpawnPool, which registers
 * itself, and DestroyPool undoes both steps.
 */
#include "engine/pool/pool_manager.h"

#include <map>

#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene_object.h"

namespace eng {
namespace {

std::map<std::string, WeakRef<SpawnPool>>& Registry() {
    static std::map<std::string, WeakRef<SpawnPool>> pools;
    return pools;
}

}  // namespace

SpawnPool* PoolDictionary::Find(const std::string& name) const {
    auto& pools = Registry();
    auto it = pools.find(name);
    if (it == pools.end()) return nullptr;
    SpawnPool* pool = it->second.Get();
    if (pool == nullptr) pools.erase(it);  // freed without unregistering: forget it
    return pool;
}

SpawnPool& PoolDictionary::operator[](const std::string& name) const {
    SpawnPool* pool = Find(name);
    if (pool == nullptr) {
        throw InvalidOperationException("No object pool named '" + name +
                                        "': create it with eng::PoolManager::CreatePool(\"" + name +
                                        "\") or put a SpawnPool component with that poolName in a scene");
    }
    return *pool;
}

std::vector<std::string> PoolDictionary::Names() const {
    std::vector<std::string> names;
    for (auto& [name, ref] : Registry()) {
        // Freed pools are left out, but their entries stay in the map; the names come out sorted,
        // as the map is.
        if (ref.Get() != nullptr) names.push_back(name);
    }
    return names;
}

PoolDictionary& PoolManager::Pools() {
    static PoolDictionary pools;
    return pools;
}

SpawnPool* PoolManager::GetPool(const std::string& name) { return Pools().Find(name); }

SpawnPool& PoolManager::CreatePool(const std::string& name) {
    if (name.empty()) throw InvalidOperationException("A pool needs a non-empty name");
    if (GetPool(name) != nullptr) {
        throw InvalidOperationException("An object pool named '" + name + "' already exists: use PoolManager::Pools()[\"" +
                                        name + "\"] or pick another name");
    }
    SceneObject& object = SceneObject::CreateIn(Engine::Current().PersistentScene(), name);
    return object.AddComponent<SpawnPool>(name);  // registers itself as it wakes
}

void PoolManager::DestroyPool(const std::string& name) {
    SpawnPool* pool = GetPool(name);
    if (pool == nullptr) return;
    // Unregistering first frees the name at once, whenever the object itself goes.
    Unregister(*pool);
    Engine::Current().Destroy(pool->GameObject());
}

bool PoolManager::Register(SpawnPool& pool) {
    // Registering the same pool twice is accepted; a name held by another live pool is refused,
    // and one left by a freed pool can be taken.
    if (SpawnPool* existing = GetPool(pool.PoolName()); existing != nullptr && existing != &pool) return false;
    Registry()[pool.PoolName()] = WeakRef<SpawnPool>(&pool);
    return true;
}

void PoolManager::Unregister(const SpawnPool& pool) {
    auto& pools = Registry();
    auto it = pools.find(pool.PoolName());
    // A pool that Register refused must not remove the live pool holding the same name, so the
    // entry goes only if it is this pool's or dead.
    if (it != pools.end() && (it->second.Get() == &pool || it->second.Get() == nullptr)) pools.erase(it);
}

}  // namespace eng
