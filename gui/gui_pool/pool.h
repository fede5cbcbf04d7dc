#pragma once
// The GUI's own small object pool: instances of one template object kept in a free stack
// and a spawned set; the scrolling lists return their rows to it.
// API (Nimbrel::Gui::GuiPool::Pool):
//   Pool(templateObject, parent)   Spawn()   SpawnInParent<T>(parent, saveOffests = false)
//   Unspawn(go)   Allocate(count)   FreeCount()   SpawnedCount()   IsSpawned(go)
// An instance's life:
//   made      by Allocate: a copy of the template under the parent, local position and
//             rotation zero, scale one, deactivated (its components wake first when the
//             template is active, then sleep), given a PoolComponent, pushed on the stack;
//   spawned   popped (last freed, first reused), in the set, activated;
//   freed     by Unspawn: back under the parent, transform reset, deactivated, pushed.
// The pool never destroys instances; an instance destroyed from outside is dropped from
// both lists when next met.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/type_name.h"

namespace Nimbrel::Gui::GuiPool {

// Plain class, owned by PoolRegistry (or by whoever made it). Main thread only.
class Pool {
public:
    // Empty stack and set; nothing is made until needed. `parent` holds the free instances
    // (null: they are roots of the active scene).
    Pool(const eng::SceneObject& templateObject, eng::SceneObject* parent);
    // Its instances point back at it, so it stays where it was made.
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Watched by the PoolComponents of its instances: empty once this pool is gone.
    std::weak_ptr<Pool* const> LifeToken() const { return _life; }

    // Allocate(1) when the stack is empty; then the top instance is popped, recorded as
    // spawned (before it wakes, so its OnEnable finds itself spawned), activated and returned. Throws eng::InvalidOperationException naming the
    // fix when the template object was destroyed.
    eng::SceneObject& Spawn();
    // Spawn(), then the instance goes under `parent` with no local rotation, position zero
    // and scale one; with `saveOffests` its rectangle takes the template's offsets
    // (minimum, then maximum). Returns its component T, or null after an error naming T
    // and the template, the instance going straight back to the pool.
    template <class T>
    T* SpawnInParent(eng::SceneObject& parent, bool saveOffests = false) {
        eng::SceneObject& instance = SpawnUnder(parent, saveOffests);
        if (T* component = instance.GetComponent<T>()) return component;
        ReportMissingComponent(eng::TypeName<T>());
        Unspawn(instance);
        return nullptr;
    }
    // Returns `go` to the free stack. One this pool did not hand out (or already took
    // back) logs "Trying to unspawn object from another pool" and is left alone.
    void Unspawn(eng::SceneObject& go);
    // Makes `count` free instances ahead of need.
    void Allocate(int count);

    std::size_t FreeCount() const;
    std::size_t SpawnedCount() const;
    bool IsSpawned(const eng::SceneObject& go) const;
    // The template object, or null once it is destroyed.
    const eng::SceneObject* Template() const { return _template.Get(); }
    eng::SceneObject* Parent() const { return _parent.Get(); }

private:
    eng::SceneObject& SpawnUnder(eng::SceneObject& parent, bool saveOffests);
    void ReportMissingComponent(const std::string& typeName) const;
    std::string TemplateName() const;
    void Prune() const;

    std::shared_ptr<Pool* const> _life = std::make_shared<Pool* const>(this);
    eng::WeakRef<const eng::SceneObject> _template;
    eng::WeakRef<eng::SceneObject> _parent;
    mutable std::vector<eng::WeakRef<eng::SceneObject>> _freeObjects;  // back = top of the stack
    mutable std::unordered_map<int, eng::WeakRef<eng::SceneObject>> _spawnedObjects;  // by instance id
};

}  // namespace Nimbrel::Gui::GuiPool
