#include "engine/scene/object_builder.h"

#include "engine/content/component_registry.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace eng {
namespace {

void Fill(SceneObject& object, const ObjectDef& def) {
    object.SetTag(def.tag);
    object.SetLayer(def.layer);
    auto& t = object.GetTransform();
    t.SetLocalPosition(def.position);
    t.SetLocalRotation(def.rotation);
    t.SetLocalScale(def.scale);
    for (const auto& component : def.components) {
        ComponentRegistry::Add(object, component.type, component.fields, component.typeAt, component.fieldsAt);
    }
    for (const auto& childDef : def.children) {
        SceneObject& child = SceneObject::Create(childDef.name, &object);
        // Inactive children get their flag before their components, so nothing of
        // theirs wakes even when the root is activated later.
        child.SetActive(childDef.active);
        Fill(child, childDef);
    }
}

}  // namespace

SceneObject& CreateHeldInactive(const std::string& name, SceneObject* parent, Scene* scene) {
    SceneObject& root = parent != nullptr ? SceneObject::Create(name, parent)
                        : scene != nullptr ? SceneObject::CreateIn(*scene, name)
                                           : SceneObject::Create(name);
    root.SetActive(false);  // before any component: nothing may wake while the tree grows
    return root;
}

SceneObject& BuildHeldInactive(const ObjectDef& def, SceneObject* parent, Scene* scene) {
    SceneObject& root = CreateHeldInactive(def.name, parent, scene);
    try {
        Fill(root, def);
    } catch (...) {
        if (auto* engine = Engine::TryCurrent()) engine->Destroy(root);
        throw;
    }
    return root;
}

void ValidateObjectTree(const ObjectDef& def) {
    // A scene of its own, unknown to the engine: the tree is freed with it, never awakened.
    Scene scratch("[validation]", -1);
    Fill(CreateHeldInactive(def.name, nullptr, &scratch), def);
}

}  // namespace eng
