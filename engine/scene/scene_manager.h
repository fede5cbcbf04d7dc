#pragma once
// Loading and unloading the game's scenes by name, over the running engine.
//
// Scenes are listed in content/scenes/scenes.json (their build index is their place
// there) and authored as content/scenes/<Name>.json; see docs/CONTENT.md.
//
// An asynchronous load takes one step per frame, run by the main loop:
//   1. read and validate the file                          progress 0.1
//   2. create the scene and build one root object per step, inactive; progress rises
//      with each and is exactly 0.9f when the last is built
//   3. hold at 0.9f while AllowSceneActivation is false; on the first step after 0.9f
//      with activation allowed: (Single) unload every other scene but the persistent one,
//      make the new scene active, activate its roots (Awake, OnEnable), progress 1 and
//      IsDone, the Loaded scene change, then Completed.
// A missing scene or a content error ends the operation with IsDone false and Error
// naming the file and field (also logged); Completed fires and nothing of the scene
// stays: a scene already created is unloaded, its objects go at the end of the frame.
// While it loads, a scene is not among SceneCount / GetSceneAt / GetSceneByName.
//
// Unloading destroys the scene's roots at the end of the frame (objects marked
// DontDestroyOnLoad live in the persistent scene and survive); the Unloaded scene
// change fires at once, the operation is done in the first frame after the objects went.
// Unload scenes through SceneManager so loads in progress and the events stay right.
#include <memory>
#include <string>

#include "engine/rx/observable.h"
#include "engine/scene/async_operation.h"

namespace eng {

class Scene;

enum class LoadSceneMode {
    Single,    // the new scene replaces every other loaded scene (not the persistent one)
    Additive,  // the new scene joins those loaded
};

// A scene was loaded (activated) or unloaded. `scene` is valid during the notification;
// an unloaded scene's objects are destroyed at the end of that frame.
struct SceneChange {
    enum class Kind { Loaded, Unloaded };
    Kind kind;
    Scene* scene;
    std::string name;
    int buildIndex;
    LoadSceneMode mode;  // how a loaded scene came; Additive for unloads
};

class SceneManager {
public:
    // Loads scene `name` now: read, validate, build, activate, within this call. Throws
    // ContentError naming the file and field when it cannot; nothing is built then.
    static Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Starts loading scene `name` over the next frames (see the top of this file).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the loaded scene `name` (the first one, when it is loaded twice). No such
    // scene: the operation fails with an Error that says so.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Unloads the loaded scene with build index `buildIndex`.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    // The first loaded scene called `name`, or null.
    static Scene* GetSceneByName(const std::string& name);
    // The first loaded scene with build index `buildIndex`, or null.
    static Scene* GetSceneByBuildIndex(int buildIndex);
    // The loaded scene at `index` in load order (persistent scene not included); throws
    // std::out_of_range outside 0 .. SceneCount() - 1.
    static Scene& GetSceneAt(int index);
    // Loaded scenes, the persistent one not included.
    static int SceneCount();
    // Entries in scenes.json. Throws ContentError when the list is broken.
    static int SceneCountInBuildSettings();
    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);

    // Every scene loaded or unloaded through SceneManager.
    static rx::Observable<SceneChange> SceneChanges();
};

}  // namespace eng
