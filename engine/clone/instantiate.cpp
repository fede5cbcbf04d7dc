#include "engine/clone/instantiate.h"

#include <string>

#include "engine/clone/cloning.h"
#include "engine/engine.h"

namespace eng {
namespace {

// Every component must be copyable before anything is built, so a refused copy leaves
// no half-made tree behind.
void CheckCopiers(const SceneObject& object, const std::string& path) {
    for (const auto& owned : object.Components()) {
        const Component& component = *owned;
        if (!Cloning::IsRegistered(typeid(component))) throw Cloning::MissingCopier(component, path);
    }
    for (const auto& child : object.Children()) CheckCopiers(*child, path + "/" + child->Name());
}

void CopyObject(const SceneObject& original, SceneObject& copy) {
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    Transform& to = copy.GetTransform();
    const Transform& from = original.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    for (const auto& component : original.Components()) Cloning::CopyComponent(copy, *component);
    for (const auto& owned : original.Children()) {
        const SceneObject& child = *owned;
        SceneObject& childCopy = SceneObject::Create(child.Name(), &copy);
        childCopy.SetActive(child.ActiveSelf());
        CopyObject(child, childCopy);
    }
}

}  // namespace

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
    CheckCopiers(original, original.Name());
    Engine& engine = Engine::Current();
    // Built as a root of the scene it ends up in and only then moved under `parent`: copying
    // a tree into itself must not add to the tree while it is being read.
    Scene& scene = parent != nullptr ? parent->GetScene() : engine.ActiveScene();
    SceneObject& copy = SceneObject::CreateIn(scene, original.Name());
    copy.SetActive(false);
    try {
        CopyObject(original, copy);
        if (parent != nullptr) copy.SetParent(parent, /*worldPositionStays=*/false);
    } catch (...) {
        engine.Destroy(copy);
        throw;
    }
    copy.SetActive(original.ActiveSelf());
    return copy;
}

}  // namespace eng
