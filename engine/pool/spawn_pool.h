#pragma once
// A named pool of template instances. The pool is a component on a scene object kept
// across scene loads (DontDestroyOnLoad); instances it is not handing out sleep,
// inactive, under that object until they are spawned again.
//
// An instance's life in the pool:
//   made      by Spawn when no despawned instance of its template is free (Awake and
//             OnEnable run as it is activated, after it is recorded as spawned), or by
//             Prefill (Awake, OnEnable, then OnDisable: made ahead, it sleeps at once);
//   spawned   active under the parent given to Spawn (the pool's object when none);
//   despawned deactivated (OnDisable), moved back under the pool's object, ready for
//             reuse: the latest despawned is the first reused.
// An instance destroyed from outside (its scene unloaded, Destroy) leaves the lists
// at once, unless a Despawn moves it under the pool before the end of that frame, which
// saves it when the destruction came from its parent or its scene. The pool never
// destroys instances itself; they go with the pool's object.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/object.h"

namespace eng {

class SceneObject;

class SpawnPool final : public Component {
public:
    // A pool registered under `poolName` with PoolManager when it wakes; an empty name
    // means the name of its scene object. Usually made by PoolManager::CreatePool.
    explicit SpawnPool(std::string poolName = {});
    ~SpawnPool() override;

    const std::string& PoolName() const { return _poolName; }

    // An active instance of `templateName` under `parent` (the pool's object when null),
    // placed at world `position` and `rotation`, its scale as the template made it.
    // Reuses the latest despawned instance of that template, else makes one. Throws
    // ContentError (naming the template file) for an unknown or broken template.
    SceneObject& Spawn(const std::string& templateName, glm::vec3 position = glm::vec3(0.0f),
                       glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), SceneObject* parent = nullptr);
    // Deactivates `instance` and moves it back under the pool's object. An instance this
    // pool did not spawn, or one already despawned, is reported to the engine log (naming
    // the fix) and left alone; returns whether it was despawned.
    bool Despawn(SceneObject& instance);
    // Despawns every spawned instance, wherever it is in the scene.
    void DespawnAll();
    // Makes `count` instances of `templateName` ahead of need (see the file comment).
    void Prefill(const std::string& templateName, int count);

    // Spawned by this pool and not despawned since.
    bool IsSpawned(const SceneObject& instance) const;
    // Spawned or despawned: an instance of this pool.
    bool Owns(const SceneObject& instance) const;
    // Whether `templateName` names a template Spawn can make.
    bool CanSpawn(const std::string& templateName) const;

    // Spawned instances, earliest spawn first; of one template or of all.
    std::vector<SceneObject*> Spawned() const;
    std::vector<SceneObject*> Spawned(const std::string& templateName) const;
    // Despawned instances, earliest despawn first (the last one is reused next).
    std::vector<SceneObject*> Despawned() const;
    std::vector<SceneObject*> Despawned(const std::string& templateName) const;
    // Templates this pool has instances of, in the order it first made them.
    std::vector<std::string> TemplateNames() const;

    // Registers the "SpawnPool" component type for scene and template files:
    //   {"type": "SpawnPool", "fields": {"poolName": "GuiPool",
    //                                    "prefill": [{"template": "LobbyScreen", "count": 1}]}}
    // Call once at start-up. The pool wakes with its scene: it moves its object (a root)
    // to the persistent scene and prefills. A scene loaded again finds its pool already
    // there: the newcomer logs a warning and destroys its own object.
    static void RegisterComponentType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Instance {
        WeakRef<SceneObject> object;
        std::string templateName;
        glm::vec3 scale{1.0f};
    };
    struct PrefillRequest {
        std::string templateName;
        int count;
    };
    SceneObject& Make(const std::string& templateName, SceneObject* parent);
    void Prune();
    static std::vector<SceneObject*> Live(const std::vector<Instance>& list, const std::string* templateName);

    std::string _poolName;
    std::vector<PrefillRequest> _authoredPrefill;  // from content, run when the pool wakes
    std::vector<Instance> _spawned;    // spawn order
    std::vector<Instance> _despawned;  // despawn order; reuse takes from the back
    std::vector<std::string> _templates;
    bool _registered = false;
};

}  // namespace eng
