// The engine's lifecycle bookkeeping: Awake, OnEnable/OnDisable as activity changes,
// and the deferred destruction at the end of the frame.
#include <algorithm>

#include "engine/engine.h"
#include "engine/engine_internal.h"
#include "engine/scene_object.h"

namespace eng {

void Engine::Destroy(SceneObject& object) {
    if (object._destroying) return;
    object._destroying = true;
    _destroyQueue.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.IsDestroying()) return;
    component._destroying = true;
    _destroyQueue.emplace_back(&component);
}

void Engine::SyncTree(SceneObject& root) {
    std::vector<SceneObject*> tree;
    detail::CollectTree(root, tree);
    for (auto* object : tree) {
        // Index loop: a hook may add components to this very object.
        for (std::size_t i = 0; i < object->_components.size(); ++i) SyncComponent(*object->_components[i]);
    }
}

void Engine::SyncComponent(Component& component) {
    if (component._teardownDone) return;
    SceneObject& owner = *component._owner;
    // Re-read after every hook: Awake may deactivate or destroy what it sits on.
    auto live = [&] { return owner.ActiveInHierarchy() && !component.IsDestroying(); };
    if (live() && !component._awakened) Awaken(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        const bool shouldRun = behaviour->_enabled && component._awakened && live();
        if (shouldRun && !behaviour->_enabledCalled) Enable(*behaviour);
        if (!shouldRun && behaviour->_enabledCalled) Disable(*behaviour);
    }
}

void Engine::Awaken(Component& component) {
    component._awakened = true;
    LogIfThrows([&] { component.Awake(); }, &component);
}

void Engine::Enable(Behaviour& behaviour) {
    behaviour._enabledCalled = true;
    behaviour._activeIndex = static_cast<int>(_activeBehaviours.size());
    _activeBehaviours.push_back(&behaviour);
    if (!behaviour._started) _pendingStart.push_back(&behaviour);
    LogIfThrows([&] { behaviour.OnEnable(); }, &behaviour);
}

void Engine::Disable(Behaviour& behaviour) {
    behaviour._enabledCalled = false;
    if (behaviour._activeIndex >= 0) _activeBehaviours[behaviour._activeIndex] = nullptr;
    behaviour._activeIndex = -1;
    LogIfThrows([&] { behaviour.OnDisable(); }, &behaviour);
}

void Engine::Forget(Behaviour& behaviour) {
    if (behaviour._activeIndex >= 0) _activeBehaviours[behaviour._activeIndex] = nullptr;
    behaviour._activeIndex = -1;
    std::replace(_pendingStart.begin(), _pendingStart.end(), &behaviour, static_cast<Behaviour*>(nullptr));
}

void Engine::DestroyTreeNow(SceneObject& object) {
    object._destroying = true;
    // OnDisable for the whole tree, then OnDestroy for the whole tree. A hook may hang new
    // objects under the dying tree or move live ones into it; repeat until a pass finds
    // no component whose teardown is still due.
    for (;;) {
        std::vector<SceneObject*> tree;
        detail::CollectTree(object, tree);
        std::vector<WeakRef<Component>> due;
        for (auto* o : tree) {
            for (auto& c : o->_components) {
                if (!c->_teardownDone) due.emplace_back(c.get());
            }
        }
        if (due.empty()) break;
        for (auto& ref : due) {
            if (auto* c = ref.Get()) SyncComponent(*c);
        }
        for (auto& ref : due) {
            Component* c = ref.Get();
            if (c == nullptr || c->_teardownDone) continue;
            c->_teardownDone = true;
            if (c->_awakened) LogIfThrows([c] { c->OnDestroy(); }, c);
            if (auto* b = dynamic_cast<Behaviour*>(c)) Forget(*b);
        }
    }
    auto self = object.Detach();  // freed here, with its subtree
}

void Engine::DestroyComponentNow(Component& component) {
    if (!component._teardownDone) {
        SyncComponent(component);
        component._teardownDone = true;
        if (component._awakened) LogIfThrows([&] { component.OnDestroy(); }, &component);
        if (auto* b = dynamic_cast<Behaviour*>(&component)) Forget(*b);
    }
    // Erase by address: OnDestroy may have added components and moved the vector's items.
    auto& list = component._owner->_components;
    auto it = std::find_if(list.begin(), list.end(), [&component](auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        auto doomed = std::move(*it);
        list.erase(it);
    }
}

void Engine::RunDestruction() {
    // OnDestroy may destroy more and unloaded scenes may still hold objects; go on until quiet.
    for (;;) {
        if (!_destroyQueue.empty()) {
            auto queue = std::move(_destroyQueue);
            _destroyQueue.clear();
            for (auto& ref : queue) {
                Object* target = ref.Get();
                if (target == nullptr) continue;  // went with a parent earlier in this pass
                if (auto* object = dynamic_cast<SceneObject*>(target)) {
                    DestroyTreeNow(*object);
                } else if (auto* component = dynamic_cast<Component*>(target)) {
                    DestroyComponentNow(*component);
                }
            }
            continue;
        }
        SceneObject* leftover = nullptr;
        for (auto& s : _scenes) {
            if (!s->IsLoaded() && !s->Roots().empty()) {
                leftover = s->Roots().front().get();
                break;
            }
        }
        if (leftover == nullptr) break;
        DestroyTreeNow(*leftover);
    }
    std::erase_if(_scenes, [](auto& s) { return !s->IsLoaded() && s->Roots().empty(); });
}

}  // namespace eng
