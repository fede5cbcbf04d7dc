/*
 * Walks a pooled tree and passes the spawn or unspawn notice to each component that can take it,
 * picked out by dynamic_cast.
 */
#include "gui/gui_pool/poolable_utils.h"

#include "engine/scene_object.h"
#include "gui/gui_pool/poolable.h"
#include "utils/gentle_animation.h"

namespace Nimbrel::Gui::GuiPool::PoolableUtils {
namespace {

// Components added by a hook are not notified in the same pass. The list holds plain pointers, so
// a hook must not free a component that is still to be visited.
template <class Notify>
void NotifyAll(eng::SceneObject& root, Notify notify) {
    // Collected first: a hook may add components or children.
    for (eng::Component* component : root.GetComponentsInChildren<eng::Component>(true)) notify(*component);
}

}  // namespace

void NotifySpawn(eng::SceneObject& root) {
    NotifyAll(root, [](eng::Component& component) {
        if (auto* poolable = dynamic_cast<IPoolable*>(&component)) poolable->OnSpawn();
        if (auto* clip = dynamic_cast<Nimbrel::Utils::GentleAnimation*>(&component)) clip->OnSpawn();
    });
}

void NotifyUnspawn(eng::SceneObject& root) {
    NotifyAll(root, [](eng::Component& component) {
        if (auto* poolable = dynamic_cast<IPoolable*>(&component)) poolable->OnUnspawn();
        if (auto* clip = dynamic_cast<Nimbrel::Utils::GentleAnimation*>(&component)) clip->OnUnspawn();
    });
}

}  // namespace Nimbrel::Gui::GuiPool::PoolableUtils
