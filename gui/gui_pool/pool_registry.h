#pragma once
// The process-wide registry of GuiPool::Pool by template object.
// API (all static): PoolRegistry::GetInstance(), Spawn(templateObject), Unspawn(go),
//                   GetPool(templateObject), PoolCount()
#include <cstddef>
#include <map>
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "gui/gui_pool/pool.h"

namespace Nimbrel::Gui::GuiPool {

// A component on its own scene object "PoolRegistry"; its pools keep their free instances
// under that object. The registry and its pools go with that object (at the latest when
// the engine shuts down); the next use makes a new one. Main thread only.
class PoolRegistry : public eng::Component {
public:
    // The registry; when there is none (or it is being destroyed) a new scene object
    // "PoolRegistry" is created with a registry on it.
    static PoolRegistry& GetInstance();
    // The pool of `templateObject`; made (its free instances under the registry's object)
    // on first use.
    static Pool& GetPool(const eng::SceneObject& templateObject);
    // GetPool(templateObject).Spawn().
    static eng::SceneObject& Spawn(const eng::SceneObject& templateObject);
    // Back to its own pool when `go` has a PoolComponent with a pool; otherwise `go` was
    // never pooled and is destroyed.
    static void Unspawn(eng::SceneObject& go);
    // Pools registered now.
    static std::size_t PoolCount();

protected:
    void OnDestroy() override;

private:
    static eng::WeakRef<PoolRegistry>& Current();
    std::map<int, std::unique_ptr<Pool>> _pools;  // by the template object's instance id (never reused)
};

}  // namespace Nimbrel::Gui::GuiPool
