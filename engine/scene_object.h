#pragma once
// A node of the scene: name, tag, layer, active flag, a transform, components and
// children in sibling order. Owned by its scene (roots) or its parent (children).
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace eng {

class Scene;
class Engine;

// A node of the scene graph; see the file comment for ownership.
class SceneObject final : public Object {
public:
    // Creates an object under `parent`, or as a root of the active scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // Creates a root object of `scene`.
    static SceneObject& CreateIn(Scene& scene, std::string name);

    ~SceneObject() override;

    // True once Destroy was called on it or a parent, or its scene was unloaded.
    bool IsDestroying() const override;

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // Sets the layer by its registered name; throws InvalidOperationException for an unknown name.
    void SetLayer(const std::string& layerName);

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every parent active.
    bool ActiveInHierarchy() const;
    // Runs OnEnable / OnDisable on the subtree's behaviours as activity changes.
    void SetActive(bool active);

    SceneObject* Parent() const { return _parent; }
    // Moves this object under `parent` (null: a root of its scene), last among its new
    // siblings, keeping its world position, rotation and scale when `worldPositionStays`.
    // Throws InvalidOperationException when `parent` is this object or one of its children.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children.at(index); }
    // Position among its siblings (roots: among the scene's roots).
    int SiblingIndex() const;
    // Moves it to `index` among its siblings, clamped to the valid range.
    void SetSiblingIndex(int index);
    // The first direct child with this name, or null.
    SceneObject* FindChild(std::string_view name) const;
    // The topmost parent (itself for a root).
    SceneObject& Root();
    // The scene its root belongs to.
    Scene& GetScene() const;

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // Survives scene unloads: moves this root object to the engine's persistent scene
    // (a child only gets a warning: mark its root).
    void MarkDontDestroyOnLoad();

    // Adds a component (constructed with `args`); lifecycle per component.h.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a class derived from eng::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // The first component of type T on this object, or null (components being destroyed included, like a lookup
    // before the end of the frame would see them).
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first from this object; inactive objects are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then each parent in turn.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

private:
    friend class Engine;
    friend class Scene;
    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }
    std::unique_ptr<SceneObject> Detach();

    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;  // for roots; children ask their root
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform{*this};
};

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

}  // namespace eng
