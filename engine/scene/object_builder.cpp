#include "engine/scene/object_builder.h"

#include "engine/content/component_registry.h"
#include "engine/content/field_reader.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/object_path.h"
#include "engine/world/model_cache.h"

namespace eng {
namespace {

void Fill(SceneObject& object, const ObjectDef& def);

void AddComponents(SceneObject& object, const std::vector<ComponentDef>& components) {
    for (const auto& component : components) {
        ComponentRegistry::Add(object, component.type, component.fields, component.typeAt, component.fieldsAt);
    }
}

// A copy of the template, held asleep with the tree, then what the entry writes over it.
void AddTemplateInstance(SceneObject& object, const ObjectDef& def) {
    if (!Templates::Exists(def.templateName)) {
        def.templateAt.Fail("no template named '" + def.templateName + "' (no " + Templates::FileOf(def.templateName) +
                            " and no builder in code)");
    }
    bool authoredActive = true;
    SceneObject& child = Templates::BuildInactive(def.templateName, object, authoredActive);
    if (def.nameWritten) child.SetName(def.name);
    auto& t = child.GetTransform();
    if (def.positionWritten) t.SetLocalPosition(*def.positionWritten);
    if (def.rotationWritten) t.SetLocalRotation(*def.rotationWritten);
    if (def.scaleWritten) t.SetLocalScale(*def.scaleWritten);
    child.SetActive(def.activeWritten ? def.active : authoredActive);
}

void AddChildren(SceneObject& object, const std::vector<ObjectDef>& children) {
    for (const auto& childDef : children) {
        if (!childDef.templateName.empty()) {
            AddTemplateInstance(object, childDef);
            continue;
        }
        SceneObject& child = SceneObject::Create(childDef.name, &object);
        // Inactive children get their flag before their components, so nothing of
        // theirs wakes even when the root is activated later.
        child.SetActive(childDef.active);
        Fill(child, childDef);
    }
}

void CollectPaths(const SceneObject& object, const std::string& prefix, std::vector<std::string>& out) {
    for (const auto& child : object.Children()) {
        out.push_back(prefix + child->Name());
        CollectPaths(*child, out.back() + "/", out);
    }
}

[[noreturn]] void FailUnknownNode(SceneObject& object, const ObjectDef& def, const NodeDef& node) {
    std::vector<std::string> paths;
    CollectPaths(object, "", paths);
    std::string problem = "no node '" + node.path + "' in " + def.model;
    const std::string nearest = NearestName(node.path, paths);
    if (!nearest.empty()) problem += " (did you mean '" + nearest + "'?)";
    node.at.Fail(problem);
}

// A node's components in the file change those of their type the model gave it (each
// model component at most once, in order), so a node's MeshRenderer is re-tinted rather
// than doubled; the rest are added.
void ModifyOrAddComponents(SceneObject& node, const std::vector<ComponentDef>& components) {
    std::vector<Component*> fromModel = node.GetComponents<Component>();
    for (const auto& component : components) {
        bool modified = false;
        for (Component*& existing : fromModel) {
            if (existing == nullptr) continue;
            if (ComponentRegistry::Modify(*existing, component.type, component.fields, component.typeAt,
                                          component.fieldsAt)) {
                existing = nullptr;
                modified = true;
                break;
            }
        }
        if (!modified)
            ComponentRegistry::Add(node, component.type, component.fields, component.typeAt, component.fieldsAt);
    }
}

// The model's nodes become the object's first children; then what the file adds to them.
void AddModel(SceneObject& object, const ObjectDef& def) {
    world::AddModelNodes(*world::Models::Load(def.model), object);
    for (const NodeDef& node : def.nodes) {
        SceneObject* target = ui::FindByPath(object, node.path);
        if (target == nullptr) FailUnknownNode(object, def, node);
        ModifyOrAddComponents(*target, node.components);
        AddChildren(*target, node.children);
    }
}

void Fill(SceneObject& object, const ObjectDef& def) {
    object.SetTag(def.tag);
    object.SetLayer(def.layer);
    auto& t = object.GetTransform();
    t.SetLocalPosition(def.position);
    t.SetLocalRotation(def.rotation);
    t.SetLocalScale(def.scale);
    if (!def.model.empty()) AddModel(object, def);
    AddComponents(object, def.components);
    AddChildren(object, def.children);
}

}  // namespace

SceneObject& CreateHeldInactive(const std::string& name, SceneObject* parent, Scene* scene) {
    SceneObject& root = parent != nullptr  ? SceneObject::Create(name, parent)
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
