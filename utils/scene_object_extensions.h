#pragma once
// Free operations on scene objects and their transforms: copies under a parent,
// hierarchy walks and names, component look-ups, and freeing the per-object copies of
// mesh renderers' materials.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"

namespace Nimbrel::Utils::SceneObjectExtensions {

// Copies `templateObject` (eng::Instantiate), activates the copy, attaches it to `parent`
// (null: a root of the active scene) through InitializeParent and, with `saveOffests`,
// gives the copy's RectTransform the template's offsetMin and offsetMax. Returns the copy.
// Throws what eng::Instantiate throws (a component type without a copier).
eng::SceneObject& InstantiateInParent(const eng::SceneObject& templateObject, eng::SceneObject* parent,
                                      bool saveOffests = false);
eng::SceneObject& InstantiateInParent(const eng::SceneObject& templateObject, eng::Transform* parent,
                                      bool saveOffests = false);
// The same, returning the copy's component of type T (null when it has none).
template <class T>
T* InstantiateInParent(const eng::SceneObject& templateObject, eng::SceneObject* parent, bool saveOffests = false) {
    return InstantiateInParent(templateObject, parent, saveOffests).GetComponent<T>();
}
template <class T>
T* InstantiateInParent(const eng::SceneObject& templateObject, eng::Transform* parent, bool saveOffests = false) {
    return InstantiateInParent(templateObject, parent, saveOffests).GetComponent<T>();
}

// Puts `transform` under `parent` (null: a root of its scene), then resets its local
// rotation to identity, local position to zero and local scale to one.
void InitializeParent(eng::Transform& transform, eng::Transform* parent);

// A new empty object `name` under `parent` at local position zero and scale one. It is
// made at the world origin and then parented keeping its world rotation, so its local
// rotation undoes the parent's.
eng::SceneObject& CreateEmptyChild(eng::Transform& parent, std::string name);
eng::SceneObject& CreateEmptyChild(eng::SceneObject& parent, std::string name);

// The names from the top ancestor down to the object, joined by `separator`
// ("Canvas->Panel->Button"). A null transform logs the error "Target transrom is null"
// and gives none.
std::optional<std::string> GetFullHierarchyName(const eng::Transform* transform, std::string_view separator = "->");

// Calls `action` for each direct child, last to first, that is still a child when its
// turn comes and that `predicate` accepts (an empty predicate accepts every child). The
// children are listed first, so `action` may detach or destroy any of them. A null
// transform or an empty action does nothing.
void GetChildren(eng::Transform* transform, const std::function<bool(eng::Transform&)>& predicate,
                 const std::function<void(eng::Transform&)>& action);
// The same over the children's components of type T; children without one are skipped.
template <class T>
void GetChildren(eng::Transform* transform, const std::function<bool(T&)>& predicate,
                 const std::function<void(T&)>& action) {
    if (!action) return;
    GetChildren(transform, {}, [&predicate, &action](eng::Transform& child) {
        T* component = child.Owner().GetComponent<T>();
        if (component != nullptr && (!predicate || predicate(*component))) action(*component);
    });
}

// For each child accepted by `predicate` (empty: every child), last to first: detaches it
// (it becomes a root of the scene, keeping its world placement) and destroys it, so the
// parent's children are gone at once and the objects at the end of the frame.
void RemoveAllChildren(eng::Transform* transform, const std::function<bool(eng::Transform&)>& predicate = {});

// The object's own T components, then depth first in child order those of every
// descendant, inactive ones included. A null object gives an empty list.
template <class T>
std::vector<T*> GetComponentsInChildHierarchy(const eng::SceneObject* object) {
    if (object == nullptr) return {};
    return object->GetComponentsInChildren<T>(/*includeInactive=*/true);
}

// The first T of the object or its descendants, depth first: without `includeInactive`
// only among active objects (none when the object itself is inactive), with it among all.
template <class T>
T* GetComponentInChildren(const eng::SceneObject* object, bool includeInactive) {
    return object != nullptr ? object->GetComponentInChildren<T>(includeInactive) : nullptr;
}

// The object's T component, added when it has none.
template <class T>
T& EnsureComponent(eng::SceneObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

// The object's screen rectangle, or null when it has none (or the object is null).
eng::RectTransform* GetScreenRect(const eng::SceneObject* object);

// Whether the object is active in the hierarchy (itself and every ancestor); false for null.
bool GetActive(const eng::SceneObject* object);

// Returns `source` unchanged: there are no per-device shader fixes to make.
template <class T>
T FixLocalShaders(T source) {
    return source;
}

// ClearMaterials(object), then destroys the object at the end of the frame.
void DestroyWithMaterials(eng::SceneObject& object);

// ClearMaterials(object, false) / ClearMaterials(object, true).
void ClearMaterials(eng::SceneObject& object);
void ClearSharedMaterials(eng::SceneObject& object);
// ClearRendererMaterials on the object's own MeshRenderer, then on every MeshRenderer of
// the object and its active descendants (none below an inactive object).
void ClearMaterials(eng::SceneObject& object, bool isShared);
// Frees the renderer's per-object material copies: each slot whose material passes
// checkMaterialIsCloneOrInstance is emptied, so the copy goes once nobody else holds it
// and its sub-mesh is no longer drawn. Shared assets stay where they are. The slots are
// read as they stand for both values of `isShared`: asking for the renderer's own
// materials would first copy every shared slot, only to free the copies. A null
// renderer does nothing.
void ClearRendererMaterials(eng::world::MeshRenderer* renderer, bool isShared);

// Whether the material exists and its name marks a per-object copy: contains "(Clone)"
// or "(Instance)". Shared assets never match, so clean-up frees only copies.
bool checkMaterialIsCloneOrInstance(const eng::world::Material* material);

}  // namespace Nimbrel::Utils::SceneObjectExtensions
