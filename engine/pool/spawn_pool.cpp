/*
 * Hands out template instances and takes them back for reuse, so one instance can serve many
 * spawns. Awake claims the pool's name and runs the authored prefill; Spawn moves a record from
 * _despawned to _spawned, or makes a new one, and Despawn moves it back. The lists hold weak
 * references, so Spawn, Despawn and DespawnAll start with Prune, which drops the records of freed
 * objects.
 */
#include "engine/pool/spawn_pool.h"

#include <algorithm>

#include "engine/content/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/pool/pool_manager.h"
#include "engine/scene/templates.h"
#include "engine/scene_object.h"

namespace eng {

SpawnPool::SpawnPool(std::string poolName) : _poolName(std::move(poolName)) {}

SpawnPool::~SpawnPool() {
    // Covers a pool that goes without OnDestroy; after OnDestroy the flag is false and the name is
    // not released twice.
    if (_registered) PoolManager::Unregister(*this);
}

void SpawnPool::Awake() {
    SceneObject& object = GameObject();
    if (_poolName.empty()) _poolName = object.Name();
    // Registration comes before the prefill, so a duplicate pool makes no instances.
    if (!PoolManager::Register(*this)) {
        // The usual cause: a scene with its pool loaded again while the first pool lives on.
        Log::Warning("An object pool named '" + _poolName + "' already exists; the duplicate on '" + object.Name() +
                         "' destroys itself. Keep one SpawnPool per poolName.",
                     &object);
        if (auto* engine = Engine::TryCurrent()) engine->Destroy(object);
        return;
    }
    // Set only on success: a duplicate keeps false, so its teardown skips Unregister.
    _registered = true;
    if (object.Parent() == nullptr) {
        object.MarkDontDestroyOnLoad();
    } else {
        Log::Warning("SpawnPool '" + _poolName + "' is on '" + object.Name() +
                         "', which is not a root object: it goes with its scene. Put the pool on a root object.",
                     &object);
    }
    // Taken out of the member first, so each authored request runs at most once.
    auto requests = std::move(_authoredPrefill);
    _authoredPrefill.clear();
    for (const auto& request : requests) {
        // A request that throws is logged and the next one still runs; instances it had already
        // made stay in the pool.
        try {
            Prefill(request.templateName, request.count);
        } catch (const std::exception& e) {
            Log::Error("SpawnPool '" + _poolName + "' cannot prefill '" + request.templateName + "': " + e.what(),
                       &object);
        }
    }
}

void SpawnPool::OnDestroy() {
    if (_registered) PoolManager::Unregister(*this);
    _registered = false;
}

SceneObject& SpawnPool::Make(const std::string& templateName, SceneObject* parent) {
    // The instance comes back inactive, which lets the caller record it or read its scale before
    // waking it.
    SceneObject& instance = Templates::InstantiateInactive(templateName, parent != nullptr ? parent : &GameObject());
    // Each template name is kept once, in the order of first making, even after its instances are
    // gone.
    if (std::find(_templates.begin(), _templates.end(), templateName) == _templates.end()) {
        _templates.push_back(templateName);
    }
    return instance;
}

void SpawnPool::Prune() {
    // Only freed instances leave here: one being destroyed may still be rescued by a
    // Despawn that moves it under the pool before the end of the frame.
    auto gone = [](const Instance& i) { return i.object.Get() == nullptr; };
    std::erase_if(_spawned, gone);
    std::erase_if(_despawned, gone);
}

SceneObject& SpawnPool::Spawn(const std::string& templateName, glm::vec3 position, glm::quat rotation,
                              SceneObject* parent) {
    // Must precede the search: the predicate below dereferences the weak reference without a null
    // check.
    Prune();
    SceneObject* home = parent != nullptr ? parent : &GameObject();
    // Searching from the back finds the latest despawned instance of this template.
    auto free = std::find_if(_despawned.rbegin(), _despawned.rend(),
                             [&](const Instance& i) {
                                 return i.templateName == templateName && !i.object->IsDestroying();
                             });
    Instance record;
    if (free != _despawned.rend()) {
        record = *free;
        // A reverse iterator's base() points one past its element, hence the std::next. With a
        // match at index 2 of three records, free.base() is end() and std::next(free).base() is
        // index 2.
        _despawned.erase(std::next(free).base());
        record.object->SetParent(home, false);
    } else {
        SceneObject& made = Make(templateName, home);
        // The scale is read before the instance wakes, so changes made by its own components do
        // not become the scale restored on reuse.
        record = Instance{WeakRef<SceneObject>(&made), templateName, made.GetTransform().LocalScale()};
    }
    SceneObject& instance = *record.object.Get();
    auto& t = instance.GetTransform();
    // Position and rotation are set after the parent, since they are world values and a later
    // parent change could shift them.
    t.SetLocalScale(record.scale);  // a reused instance looks as fresh as a new one
    t.SetPosition(position);
    t.SetRotation(rotation);
    // Recorded before it wakes, so its OnEnable already finds itself spawned.
    _spawned.push_back(std::move(record));
    instance.SetActive(true);
    return instance;
}

bool SpawnPool::Despawn(SceneObject& instance) {
    Prune();
    // Matched by address, so two instances of one template are told apart.
    auto it = std::find_if(_spawned.begin(), _spawned.end(),
                           [&](const Instance& i) { return i.object.Get() == &instance; });
    if (it == _spawned.end()) {
        // Only chooses the message: an idle instance was despawned twice, any other did not come
        // from this pool.
        const bool idle = std::any_of(_despawned.begin(), _despawned.end(),
                                      [&](const Instance& i) { return i.object.Get() == &instance; });
        Log::Error(idle ? "SpawnPool '" + _poolName + "': '" + instance.Name() +
                              "' is already despawned; despawn each spawned instance once"
                        : "SpawnPool '" + _poolName + "': '" + instance.Name() +
                              "' was not spawned by this pool; despawn it through the pool that spawned it, or "
                              "Destroy it if no pool made it",
                   &instance);
        return false;
    }
    // The record leaves _spawned before the instance is deactivated. While OnDisable runs it is in
    // neither list, so a nested Spawn cannot hand it out and a nested Despawn of it returns false.
    Instance record = std::move(*it);
    _spawned.erase(it);
    instance.SetActive(false);
    instance.SetParent(&GameObject(), false);
    // An instance under an object being destroyed may still be going; then it is not reused.
    if (!instance.IsDestroying()) _despawned.push_back(std::move(record));
    return true;
}

void SpawnPool::DespawnAll() {
    Prune();
    // Works from a copy of the pointers, because each Despawn erases from _spawned and would
    // invalidate an iteration over it.
    std::vector<SceneObject*> spawned = Live(_spawned, nullptr);
    for (SceneObject* instance : spawned) Despawn(*instance);
}

void SpawnPool::Prefill(const std::string& templateName, int count) {
    // A count of zero or less makes nothing. Existing idle instances are not counted: Prefill of 3
    // on a pool with 2 idle ones leaves 5.
    for (int i = 0; i < count; ++i) {
        SceneObject& made = Make(templateName, &GameObject());
        Instance record{WeakRef<SceneObject>(&made), templateName, made.GetTransform().LocalScale()};
        // A made instance has lived once (Awake, OnEnable), like one that was spawned and returned.
        made.SetActive(true);
        made.SetActive(false);
        // Listed only after it has woken and slept, so a Spawn called from its Awake or OnEnable
        // cannot take it half made.
        _despawned.push_back(std::move(record));
    }
}

bool SpawnPool::IsSpawned(const SceneObject& instance) const {
    // An instance already marked for destruction counts as not spawned, even though its record
    // stays until it is freed.
    return std::any_of(_spawned.begin(), _spawned.end(), [&](const Instance& i) {
        return i.object.Get() == &instance && !instance.IsDestroying();
    });
}

bool SpawnPool::Owns(const SceneObject& instance) const {
    auto same = [&](const Instance& i) { return i.object.Get() == &instance && !instance.IsDestroying(); };
    return std::any_of(_spawned.begin(), _spawned.end(), same) ||
           std::any_of(_despawned.begin(), _despawned.end(), same);
}

bool SpawnPool::CanSpawn(const std::string& templateName) const { return Templates::Exists(templateName); }

// Builds a fresh list in record order, skipping freed and dying instances itself, so the const
// queries need no Prune. A null templateName accepts every template.
std::vector<SceneObject*> SpawnPool::Live(const std::vector<Instance>& list, const std::string* templateName) {
    std::vector<SceneObject*> out;
    for (const auto& i : list) {
        SceneObject* object = i.object.Get();
        if (object == nullptr || object->IsDestroying()) continue;
        if (templateName != nullptr && i.templateName != *templateName) continue;
        out.push_back(object);
    }
    return out;
}

std::vector<SceneObject*> SpawnPool::Spawned() const { return Live(_spawned, nullptr); }
std::vector<SceneObject*> SpawnPool::Spawned(const std::string& templateName) const {
    return Live(_spawned, &templateName);
}
std::vector<SceneObject*> SpawnPool::Despawned() const { return Live(_despawned, nullptr); }
std::vector<SceneObject*> SpawnPool::Despawned(const std::string& templateName) const {
    return Live(_despawned, &templateName);
}
std::vector<std::string> SpawnPool::TemplateNames() const { return _templates; }

void SpawnPool::RegisterComponentType() {
    ComponentRegistry::Register<SpawnPool>("SpawnPool", [](SpawnPool& pool, const FieldReader& fields) {
        // A missing name stays empty here and is replaced by the object's name in Awake.
        pool._poolName = fields.Optional<std::string>("poolName", "");
        for (const auto& entry : fields.Objects("prefill")) {
            auto templateName = entry.Required<std::string>("template");
            // Checked while the content is read, so the error points at the entry rather than
            // surfacing when the pool wakes.
            if (!Templates::Exists(templateName)) {
                entry.LocationOf("template").Fail("no template named '" + templateName + "' (no file " +
                                                  Templates::FileOf(templateName) + " and no builder)");
            }
            const int count = entry.Optional<int>("count", 1);
            if (count < 0) entry.LocationOf("count").Fail("must be 0 or more");
            entry.RejectUnknownFields();
            // Only stored here; Awake makes the instances once the pool has its name.
            pool._authoredPrefill.push_back({std::move(templateName), count});
        }
    });
}

}  // namespace eng
