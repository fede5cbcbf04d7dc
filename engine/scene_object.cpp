/*
 * Links scene objects into ownership trees and keeps those links consistent as objects move. A
 * scene holds its roots and each parent holds its children through unique_ptr, so relinking means
 * taking the pointer out with Detach and putting it into another list. A root carries the scene
 * pointer and a child carries the parent pointer, so scene lookups climb to the root first.
 * Changes to activity, parenting or components are reported to the current engine, if there is
 * one, after the new state is in place.
 */
#include "engine/scene_object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace eng {

// Needs an owner: AddComponent runs the component's constructor before Attach sets one, so this
// can't be called from that constructor.
Transform& Component::GetTransform() const { return _owner->GetTransform(); }

bool Component::IsDestroying() const { return _destroying || (_owner != nullptr && _owner->IsDestroying()); }

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (auto* engine = Engine::TryCurrent()) engine->SyncComponent(*this);
}

SceneObject::SceneObject(std::string name) { SetName(std::move(name)); }

SceneObject::~SceneObject() {
    // Children first, then components, so nothing outlives what it hangs off.
    _children.clear();
    _components.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent != nullptr) {
        // Plain new, because make_unique cannot reach the private constructor.
        auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
        object->_parent = parent;
        SceneObject& ref = *object;
        parent->_children.push_back(std::move(object));
        return ref;
    }
    // Only the parentless case needs a running engine, to find the active scene.
    return CreateIn(Engine::Current().ActiveScene(), std::move(name));
}

SceneObject& SceneObject::CreateIn(Scene& scene, std::string name) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    object->_scene = &scene;
    SceneObject& ref = *object;
    scene._roots.push_back(std::move(object));
    return ref;
}

void SceneObject::SetLayer(const std::string& layerName) {
    int layer = Layers::NameToLayer(layerName);
    if (layer < 0) {
        throw InvalidOperationException("Unknown layer '" + layerName + "': define it with eng::Layers::Define first");
    }
    _layer = layer;
}

bool SceneObject::IsDestroying() const {
    const SceneObject* o = this;
    // Stops with `o` on the root, the one object of the chain whose _scene is set.
    for (;; o = o->_parent) {
        if (o->_destroying) return true;
        if (o->_parent == nullptr) break;
    }
    // The objects of an unloaded scene go at the end of the frame too.
    return o->_scene != nullptr && !o->_scene->IsLoaded();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
        if (!o->_activeSelf) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (auto* engine = Engine::TryCurrent()) engine->SyncTree(*this);
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->_parent != nullptr) o = o->_parent;
    return *o;
}

Scene& SceneObject::GetScene() const {
    const SceneObject* o = this;
    while (o->_parent != nullptr) o = o->_parent;
    return *o->_scene;
}

// Hands ownership to the caller but leaves _parent and _scene as they were. The caller must put
// the pointer into a list again, since dropping it destroys this object.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = _parent ? _parent->_children : GetScene()._roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    // Moved out before the erase, which would otherwise delete this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Climbs from the new parent to reject a cycle, before anything is changed, so a throw leaves
    // the tree as it was.
    for (SceneObject* p = parent; p != nullptr; p = p->_parent) {
        if (p == this) {
            throw InvalidOperationException("Cannot parent '" + Name() + "' under '" + parent->Name() +
                                            "': it is that object or one of its parents; pick another parent");
        }
    }
    // World values are read while the old parent is still linked; they are applied again after the
    // move.
    const glm::vec3 position = _transform.Position();
    const glm::quat rotation = _transform.Rotation();
    const glm::vec3 scale = _transform.LossyScale();
    // Looked up before relinking, because a child has no _scene of its own to fall back on once
    // _parent is cleared.
    Scene& scene = GetScene();
    auto self = Detach();
    if (parent != nullptr) {
        _parent = parent;
        _scene = nullptr;
        parent->_children.push_back(std::move(self));
    } else {
        _parent = nullptr;
        _scene = &scene;
        scene._roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        _transform.SetRotation(rotation);
        _transform.SetPosition(position);
        // Scale is kept per axis; exact unless a parent is both rotated and unevenly scaled.
        glm::vec3 parentScale = parent != nullptr ? parent->GetTransform().LossyScale() : glm::vec3(1);
        glm::vec3 local = _transform.LocalScale();
        for (int axis = 0; axis < 3; ++axis) {
            // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's
            // scale is 0 keeps its local value, avoiding a division by zero.
            if (parentScale[axis] != 0) local[axis] = scale[axis] / parentScale[axis];
        }
        _transform.SetLocalScale(local);
    }
    if (auto* engine = Engine::TryCurrent()) engine->SyncTree(*this);
}

int SceneObject::SiblingIndex() const {
    auto& siblings = _parent ? _parent->_children : GetScene()._roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : GetScene()._roots;
    auto self = Detach();
    // The size no longer counts this object, so the index is its final position: in A, B, C, D,
    // moving A to 2 gives B, C, A, D, and 9 is clamped to 3, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& child : _children) {
        if (child->Name() == name) return child.get();
    }
    return nullptr;
}

void SceneObject::MarkDontDestroyOnLoad() {
    if (_parent != nullptr) {
        Log::Warning("MarkDontDestroyOnLoad works on root objects only: '" + Name() +
                     "' has a parent; call it on its root or unparent it first");
        return;
    }
    Scene& persistent = Engine::Current().PersistentScene();
    if (_scene == &persistent) return;
    auto self = Detach();
    // Changing the root is enough: descendants find their scene through it.
    _scene = &persistent;
    persistent._roots.push_back(std::move(self));
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // Owner and list entry are set before the engine is told, so the component is fully attached
    // when it syncs.
    component->_owner = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    if (auto* engine = Engine::TryCurrent()) engine->SyncComponent(ref);
}

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
Scene::~Scene() = default;

}  // namespace eng
