#pragma once
// The engine: scenes, the frame loop and its clocks. One engine runs at a time; the
// drivers (window or headless) call Frame once per frame.
//
// A frame, in order:
//   1. input        – the driver's input hook: queued input events go to their listeners
//   2. physics      – zero or more fixed steps, each: FixedUpdate, the physics hook, then
//                     routines waiting for the physics step and the per-step stream
//   3. update       – Start for newly enabled behaviours, then Update
//   4. routines     – routines and timers waiting for the next frame, a time or a
//                     condition; then the per-frame stream (tweens advance on it)
//   5. late update  – LateUpdate (animators apply their poses here)
//   6. render       – the driver's render hook
//   7. end of frame – routines waiting for the end of the frame
//   8. destruction  – objects and components destroyed this frame, and the objects of
//                     scenes unloaded this frame, go (OnDisable, then OnDestroy)
// An exception thrown by any hook or behaviour is written to the log and the frame goes on.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/main_loop.h"
#include "engine/current_instance.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace eng {

class SceneObject;
class Component;
class Behaviour;

// Owns the scenes and runs frames. The newest engine alive is the current one.
class Engine {
public:
    // Creates the "Main" scene (active) and the persistent scene; becomes current.
    Engine();
    // Destroys every object of every scene, running OnDisable and OnDestroy as at the end
    // of a frame, then drops the routines still waiting.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; throws InvalidOperationException when there is none.
    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame of `unscaledDelta` real seconds (negative or not finite counts as 0).
    // Throws InvalidOperationException when called from inside a frame.
    void Frame(double unscaledDelta);

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    async::MainLoop& Loop() { return _loop; }

    // Scenes. The first scene ("Main") exists from the start and is active.
    Scene& CreateScene(std::string name, int buildIndex = -1);
    // The scene new root objects go to.
    Scene& ActiveScene() { return *_active; }
    // Throws InvalidOperationException for a scene that is unloaded or not this engine's.
    void SetActiveScene(Scene& scene);
    // The scene that holds objects marked to survive scene unloads.
    Scene& PersistentScene() { return *_persistent; }
    const Scene& PersistentScene() const { return *_persistent; }
    // Loaded scenes in load order (the persistent scene not included).
    std::vector<Scene*> Scenes() const;
    // The first loaded scene named `name`, or null.
    Scene* FindScene(const std::string& name) const;
    // Unloads the scene: its objects stay until the end of the frame and are destroyed
    // then, unless moved to the persistent scene first. When it was the active scene,
    // another loaded scene becomes active at once (a new empty one if there is none).
    void UnloadScene(Scene& scene);
    // Every root object of every loaded scene, persistent scene last.
    std::vector<SceneObject*> AllRoots() const;

    // Deferred destruction (step 8 of the frame); the object stays reachable until then.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // Called by the render step; the driver installs its renderer here.
    void SetRenderHook(std::function<void()> hook) { _renderHook = std::move(hook); }
    // Called by each physics step after FixedUpdate with the step length; the physics world plugs in here.
    void SetPhysicsHook(std::function<void(double)> hook) { _physicsHook = std::move(hook); }
    // Called at the input step; the driver's event dispatch plugs in here.
    void SetInputHook(std::function<void()> hook) { _inputHook = std::move(hook); }

    // Enabled behaviours, for the debug overlay and tests.
    std::size_t ActiveBehaviourCount() const;

    // Lifecycle bookkeeping, called by scene objects and behaviours: brings every
    // component of the subtree (or the one component) in line with its activity.
    void SyncTree(SceneObject& root);
    void SyncComponent(Component& component);

private:
    void AdvanceClocks(double unscaledDelta);
    void RunPhysicsSteps();
    void RunUpdatePhase();
    void RunFixedStep();
    void RunLateUpdate();
    void RunDestruction();
    void DestroyComponentNow(Component& component);
    void DestroyTreeNow(SceneObject& object);
    void Awaken(Component& component);
    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void Forget(Behaviour& behaviour);
    void CompactActive();
    bool Owns(const Scene& scene) const;

    async::MainLoop _loop;  // first member: it outlives the scenes, whose clean-up may cancel routines
    Time _time;
    double _fixedAccumulator = 0;
    bool _inFrame = false;
    std::chrono::steady_clock::time_point _startedAt;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistentOwner;
    Scene* _active = nullptr;
    Scene* _persistent = nullptr;
    std::vector<Behaviour*> _activeBehaviours;  // enable order; null slots compacted each frame
    std::vector<Behaviour*> _pendingStart;
    std::vector<WeakRef<Object>> _destroyQueue;
    std::function<void()> _renderHook;
    std::function<void(double)> _physicsHook;
    std::function<void()> _inputHook;
    CurrentInstance<Engine> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace eng
