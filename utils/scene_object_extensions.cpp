/*
 * Helpers that copy, parent, list and destroy scene objects, and that free material copies held by
 * their mesh renderers. The overloads funnel into one worker each: both copy routes end in
 * InitializeParent, bulk removal runs on the GetChildren walk, and the material calls narrow from
 * object to renderer to slot. No state is kept between calls. Destruction goes through the current
 * engine and completes at the end of the frame, so work that must show at once, such as detaching
 * or emptying slots, is done before it.
 */
#include "utils/scene_object_extensions.h"

#include <vector>

#include "engine/clone/instantiate.h"
#include "engine/engine.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::Utils::SceneObjectExtensions {

eng::SceneObject& InstantiateInParent(const eng::SceneObject& templateObject, eng::SceneObject* parent,
                                      bool saveOffests) {
    // Made under the parent straight away (not as a root first), so the copy wakes where it
    // will live; the transform reset below happens either way.
    eng::SceneObject& copy = eng::Instantiate(templateObject, parent);
    // A template kept inactive still yields an active copy.
    copy.SetActive(true);
    InitializeParent(copy.GetTransform(), parent != nullptr ? &parent->GetTransform() : nullptr);
    // Runs after the reset, so the template's offsets are the last values written. If either side
    // lacks a RectTransform, the request is silently skipped.
    if (saveOffests) {
        const auto* from = templateObject.GetComponent<eng::RectTransform>();
        auto* to = copy.GetComponent<eng::RectTransform>();
        if (from != nullptr && to != nullptr) {
            to->SetOffsetMin(from->OffsetMin());
            to->SetOffsetMax(from->OffsetMax());
        }
    }
    return copy;
}

eng::SceneObject& InstantiateInParent(const eng::SceneObject& templateObject, eng::Transform* parent,
                                      bool saveOffests) {
    // The conditional yields a SceneObject pointer, which selects the overload above rather than
    // this one again.
    return InstantiateInParent(templateObject, parent != nullptr ? &parent->Owner() : nullptr, saveOffests);
}

void InitializeParent(eng::Transform& transform, eng::Transform* parent) {
    // Parent first: local values are relative to the parent, and a move that keeps world placement
    // recomputes them, undoing an earlier reset.
    transform.Owner().SetParent(parent != nullptr ? &parent->Owner() : nullptr);
    // glm::quat takes w first, so this is the identity.
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalPosition(glm::vec3(0));
    transform.SetLocalScale(glm::vec3(1));
}

eng::SceneObject& CreateEmptyChild(eng::Transform& parent, std::string name) {
    eng::SceneObject& child = eng::SceneObject::CreateIn(parent.Owner().GetScene(), std::move(name));
    child.SetParent(&parent.Owner(), /*worldPositionStays=*/true);
    // Keeping the world placement leaves compensating local values: under a parent of scale 2 the
    // child would stay at local scale 0.5 without these resets.
    child.GetTransform().SetLocalPosition(glm::vec3(0));
    child.GetTransform().SetLocalScale(glm::vec3(1));
    return child;
}

eng::SceneObject& CreateEmptyChild(eng::SceneObject& parent, std::string name) {
    return CreateEmptyChild(parent.GetTransform(), std::move(name));
}

std::optional<std::string> GetFullHierarchyName(const eng::Transform* transform, std::string_view separator) {
    if (transform == nullptr) {
        NimbrelLog::LogError("Target transrom is null");
        return std::nullopt;
    }
    std::vector<const eng::SceneObject*> chain;
    // Collected from the object upwards, e.g. Button, Panel, Canvas, hence the reverse walk below.
    for (const eng::SceneObject* o = &transform->Owner(); o != nullptr; o = o->Parent()) chain.push_back(o);
    std::string name;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) name += separator;
        name += (*it)->Name();
    }
    return name;
}

void GetChildren(eng::Transform* transform, const std::function<bool(eng::Transform&)>& predicate,
                 const std::function<void(eng::Transform&)>& action) {
    if (transform == nullptr || !action) return;
    std::vector<eng::WeakRef<eng::SceneObject>> children;
    // Weak references let the loop notice children freed meanwhile. Children added by an action
    // are not visited.
    for (const auto& child : transform->Owner().Children()) children.emplace_back(child.get());
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        eng::SceneObject* child = it->Get();
        // Freed, or moved elsewhere, by an earlier action: no longer a child to visit.
        if (child == nullptr || child->Parent() != &transform->Owner()) continue;
        // Asked just before the child's own turn, so it sees the effects of earlier actions.
        if (predicate && !predicate(child->GetTransform())) continue;
        action(child->GetTransform());
    }
}

void RemoveAllChildren(eng::Transform* transform, const std::function<bool(eng::Transform&)>& predicate) {
    if (transform == nullptr) return;
    eng::Engine& engine = eng::Engine::Current();
    GetChildren(transform, predicate, [&engine](eng::Transform& child) {
        // Otherwise the child would stay listed under the parent until the end of the frame.
        child.Owner().SetParent(nullptr);
        engine.Destroy(child.Owner());
    });
}

eng::RectTransform* GetScreenRect(const eng::SceneObject* object) {
    return object != nullptr ? object->GetComponent<eng::RectTransform>() : nullptr;
}

bool GetActive(const eng::SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

void DestroyWithMaterials(eng::SceneObject& object) {
    ClearMaterials(object);
    eng::Engine::Current().Destroy(object);
}

void ClearMaterials(eng::SceneObject& object) { ClearMaterials(object, false); }
void ClearSharedMaterials(eng::SceneObject& object) { ClearMaterials(object, true); }

void ClearMaterials(eng::SceneObject& object, bool isShared) {
    // Handled separately because the search below finds nothing under an inactive object. When the
    // object is active its renderer comes up twice, and the second pass finds the matching slots
    // already empty.
    ClearRendererMaterials(object.GetComponent<eng::world::MeshRenderer>(), isShared);
    for (eng::world::MeshRenderer* renderer : object.GetComponentsInChildren<eng::world::MeshRenderer>()) {
        ClearRendererMaterials(renderer, isShared);
    }
}

void ClearRendererMaterials(eng::world::MeshRenderer* renderer, bool /*isShared*/) {
    if (renderer == nullptr) return;
    const auto& slots = renderer->SharedMaterials();
    // Relies on ClearSlot emptying a slot in place, so later indexes still fit.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (checkMaterialIsCloneOrInstance(slots[i].get())) renderer->ClearSlot(i);
    }
}

bool checkMaterialIsCloneOrInstance(const eng::world::Material* material) {
    if (material == nullptr) return false;
    // A case-sensitive search anywhere in the name: "Rock (Instance)" matches, "Rock (instance)"
    // does not.
    const std::string& name = material->Name();
    return name.find("(Clone)") != std::string::npos || name.find("(Instance)") != std::string::npos;
}

}  // namespace Nimbrel::Utils::SceneObjectExtensions
