#pragma once
// The object-pool service: named SpawnPools, reached from anywhere by name.
//   SpawnPool& fighters = PoolManager::CreatePool("Fighters");      // at start-up
//   PoolManager::Pools()["GuiPool"].Spawn("LobbyScreen", {}, {}, canvas);
#include <string>
#include <vector>

namespace eng {

class SpawnPool;

// The live pools by name.
class PoolDictionary {
public:
    // The pool `name`; throws InvalidOperationException naming the fix when there is none.
    SpawnPool& operator[](const std::string& name) const;
    // The pool `name`, or null.
    SpawnPool* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    // Names of the live pools, sorted.
    std::vector<std::string> Names() const;
    std::size_t Count() const { return Names().size(); }
};

class PoolManager {
public:
    static PoolDictionary& Pools();
    // The pool `name`, or null.
    static SpawnPool* GetPool(const std::string& name);
    // A new pool: a root object named `name` in the persistent scene with a SpawnPool.
    // Throws InvalidOperationException when a pool of that name exists.
    static SpawnPool& CreatePool(const std::string& name);
    // Destroys the pool's object with its instances at the end of the frame; the name is
    // free at once. Nothing happens when there is no such pool.
    static void DestroyPool(const std::string& name);

private:
    friend class SpawnPool;
    // Records `pool` under its name; false when the name is taken by another live pool.
    static bool Register(SpawnPool& pool);
    static void Unregister(const SpawnPool& pool);
};

}  // namespace eng
