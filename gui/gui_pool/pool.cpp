/*
 * Moves instances of one template between a free stack and a map of spawned objects. Spawn prunes
 * dead entries, allocates if the stack is empty, then records and wakes the top instance; Unspawn
 * takes the same steps backwards. Template, parent and instances are all held weakly, so whatever
 * uses them has to allow for objects destroyed elsewhere.
 */
#include "gui/gui_pool/pool.h"

#include <utility>

#include "engine/clone/instantiate.h"
#include "engine/exceptions.h"
#include "engine/ui/object_path.h"
#include "engine/ui/rect_transform.h"
#include "gui/gui_pool/pool_component.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::Gui::GuiPool {
namespace {

// An object whose destruction has begun counts as gone, even while a pointer to it can still be
// had.
bool Alive(const eng::SceneObject* object) { return object != nullptr && !object->IsDestroying(); }

void ResetLocal(eng::SceneObject& object) {
    auto& transform = object.GetTransform();
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace

Pool::Pool(const eng::SceneObject& templateObject, eng::SceneObject* parent)
    : _template(&templateObject), _parent(parent) {}

std::string Pool::TemplateName() const {
    const eng::SceneObject* original = _template.Get();
    return original != nullptr ? "'" + eng::ui::ObjectPath(*original) + "'" : "(destroyed)";
}

// Const, with both containers mutable, so that the counting queries can drop dead entries before
// they answer.
void Pool::Prune() const {
    std::erase_if(_freeObjects, [](const eng::WeakRef<eng::SceneObject>& o) { return !Alive(o.Get()); });
    std::erase_if(_spawnedObjects, [](const auto& entry) { return !Alive(entry.second.Get()); });
}

void Pool::Allocate(int count) {
    for (int made = 0; made < count; ++made) {
        // Looked up anew on each pass, because waking a copy can run component code that destroys
        // the template. Instances made before the exception stay on the stack.
        const eng::SceneObject* original = _template.Get();
        if (!Alive(original)) {
            throw eng::InvalidOperationException(
                "This GuiPool::Pool's template object was destroyed, so it cannot make instances: keep the template "
                "alive (inactive, outside the screen) for as long as the pool is used");
        }
        eng::SceneObject& instance = eng::Instantiate(*original, _parent.Get());
        ResetLocal(instance);
        instance.SetActive(false);
        instance.AddComponent<PoolComponent>().SetOwnerPool(*this);
        _freeObjects.emplace_back(&instance);
    }
}

eng::SceneObject& Pool::Spawn() {
    // Pruning first is what lets the top entry be dereferenced below without a null check.
    Prune();
    if (_freeObjects.empty()) Allocate(1);
    eng::SceneObject& instance = *_freeObjects.back().Get();
    _freeObjects.pop_back();
    // Recorded before it wakes, so its OnEnable already finds itself spawned.
    _spawnedObjects.emplace(instance.GetInstanceID(), &instance);
    instance.SetActive(true);
    return instance;
}

eng::SceneObject& Pool::SpawnUnder(eng::SceneObject& parent, bool saveOffests) {
    eng::SceneObject& instance = Spawn();
    // The instance was already activated by Spawn, so an OnEnable that ran there saw the pool's
    // parent, not this one.
    instance.SetParent(&parent, false);
    ResetLocal(instance);
    // The offsets are copied after the reset, so that the reset cannot undo them.
    if (saveOffests) {
        const eng::SceneObject* original = _template.Get();
        auto* from = Alive(original) ? original->GetComponent<eng::RectTransform>() : nullptr;
        auto* to = instance.GetComponent<eng::RectTransform>();
        if (from != nullptr && to != nullptr) {
            to->SetOffsetMin(from->OffsetMin());
            to->SetOffsetMax(from->OffsetMax());
        } else {
            Nimbrel::Utils::NimbrelLog::LogError(
                "SpawnInParent with saveOffests needs a RectTransform on the template " + TemplateName() +
                    " and its instance; the offsets were left as they are",
                &instance);
        }
    }
    return instance;
}

void Pool::ReportMissingComponent(const std::string& typeName) const {
    Nimbrel::Utils::NimbrelLog::LogError("SpawnInParent<" + typeName + ">: the template " + TemplateName() +
                                         " has no " + typeName + " on its root; add it or ask for another type");
}

void Pool::Unspawn(eng::SceneObject& go) {
    auto found = _spawnedObjects.find(go.GetInstanceID());
    // The id finds the entry and the pointer confirms that it is this very object. A second
    // Unspawn of the same object finds no entry and stops here, so an instance cannot land on the
    // stack twice.
    if (found == _spawnedObjects.end() || found->second.Get() != &go) {
        Nimbrel::Utils::NimbrelLog::LogError("Trying to unspawn object from another pool", &go);
        return;
    }
    // Out of the map before it is deactivated, and on the stack only afterwards: code run by the
    // deactivation sees the object as no longer spawned, and a Spawn made from there cannot hand
    // out this same instance.
    _spawnedObjects.erase(found);
    go.SetParent(_parent.Get(), false);
    ResetLocal(go);
    go.SetActive(false);
    _freeObjects.emplace_back(&go);
}

std::size_t Pool::FreeCount() const {
    Prune();
    return _freeObjects.size();
}

std::size_t Pool::SpawnedCount() const {
    Prune();
    return _spawnedObjects.size();
}

// Checks the object itself instead of pruning, so a dying instance is reported as not spawned
// although its entry may still be in the map.
bool Pool::IsSpawned(const eng::SceneObject& go) const {
    auto found = _spawnedObjects.find(go.GetInstanceID());
    return found != _spawnedObjects.end() && found->second.Get() == &go && Alive(&go);
}

}  // namespace Nimbrel::Gui::GuiPool
