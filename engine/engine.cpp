/*
 * Runs the game frame by frame and owns the scenes its objects live in. A driver calls Frame with
 * the elapsed real time; the clocks advance first, then input, fixed steps, starts and updates,
 * late updates, rendering and destruction follow in that order. The behaviour phases share one
 * list of active behaviours, whose slots may turn null during a frame and are closed up at its
 * end. Hooks and behaviour callbacks go through LogIfThrows. Scenes sit in one list, with the
 * persistent scene held apart from it.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_internal.h"
#include "engine/exceptions.h"
#include "engine/scene_object.h"

namespace eng {
namespace {

// Clears a flag when the frame ends, by return or by exception.
struct FrameScope {
    bool& flag;
    explicit FrameScope(bool& f) : flag(f) { flag = true; }
    ~FrameScope() { flag = false; }
};

}  // namespace

namespace detail {
// Depth first, each parent ahead of its children; `out` is appended to, not cleared.
void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectTree(root.Child(i), out);
}
}  // namespace detail

Engine::Engine() : _startedAt(std::chrono::steady_clock::now()) {
    // Kept out of _scenes, so Scenes and FindScene do not return it and code that needs it must
    // ask for it separately.
    _persistentOwner = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    _persistent = _persistentOwner.get();
    _active = &CreateScene("Main");
}

Engine::~Engine() {
    // Hooks may create objects while others are torn down; repeat until every scene is empty.
    for (;;) {
        // Looked up afresh each round, because a teardown's hooks may have changed any of the root
        // lists. The persistent scene's roots go only when no other scene has any left.
        SceneObject* next = nullptr;
        for (auto& scene : _scenes) {
            if (!scene->Roots().empty()) {
                next = scene->Roots().front().get();
                break;
            }
        }
        if (next == nullptr && !_persistent->Roots().empty()) next = _persistent->Roots().front().get();
        if (next == nullptr) break;
        DestroyTreeNow(*next);
    }
    _destroyQueue.clear();
    _scenes.clear();
    _persistentOwner.reset();
}

Engine& Engine::Current() {
    return CurrentInstance<Engine>::Get("No engine is running: create an eng::Engine (the drivers do) first");
}

Engine* Engine::TryCurrent() { return CurrentInstance<Engine>::TryGet(); }

// The returned reference survives later growth of _scenes, since the vector moves only the owning
// pointers and not the scenes.
Scene& Engine::CreateScene(std::string name, int buildIndex) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    return *_scenes.back();
}

bool Engine::Owns(const Scene& scene) const {
    if (&scene == _persistent) return true;
    return std::any_of(_scenes.begin(), _scenes.end(), [&scene](auto& s) { return s.get() == &scene; });
}

void Engine::SetActiveScene(Scene& scene) {
    // Owns accepts the persistent scene, so that one needs its own test.
    if (!Owns(scene) || !scene.IsLoaded() || &scene == _persistent) {
        throw InvalidOperationException("Cannot make scene '" + scene.Name() +
                                        "' active: it is unloaded, persistent or not this engine's; pick a "
                                        "scene from Engine::Scenes()");
    }
    _active = &scene;
}

std::vector<Scene*> Engine::Scenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) {
        if (s->IsLoaded()) out.push_back(s.get());
    }
    return out;
}

Scene* Engine::FindScene(const std::string& name) const {
    for (auto& s : _scenes) {
        if (s->IsLoaded() && s->Name() == name) return s.get();
    }
    return nullptr;
}

void Engine::UnloadScene(Scene& scene) {
    if (!Owns(scene) || !scene.IsLoaded() || &scene == _persistent) return;
    // Unloading here only marks the scene; its objects are not destroyed in this call. The mark
    // comes before the search below, so that Scenes no longer offers this scene as the next active
    // one.
    scene._loaded = false;
    if (_active == &scene) {
        auto loaded = Scenes();
        // There is always an active scene: the first one still loaded, or a new empty one when
        // none is.
        _active = loaded.empty() ? &CreateScene("Untitled") : loaded.front();
    }
}

std::vector<SceneObject*> Engine::AllRoots() const {
    std::vector<SceneObject*> out;
    for (auto& s : _scenes) {
        if (!s->IsLoaded()) continue;
        for (auto& r : s->Roots()) out.push_back(r.get());
    }
    for (auto& r : _persistent->Roots()) out.push_back(r.get());
    return out;
}

// Null slots wait in the list for CompactActive, so its size alone would count too many.
std::size_t Engine::ActiveBehaviourCount() const {
    return static_cast<std::size_t>(
        std::count_if(_activeBehaviours.begin(), _activeBehaviours.end(), [](auto* b) { return b != nullptr; }));
}

void Engine::AdvanceClocks(double unscaledDelta) {
    // A bad clock reading stalls the game, never rewinds it.
    if (!(unscaledDelta >= 0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
    auto& t = _time;
    t.frameCount++;
    t.unscaledDeltaTime = unscaledDelta;
    // The cap is on game time: a hitch (or a high time scale) never moves the game more than this.
    t.deltaTime = std::min(unscaledDelta * std::max(0.0, t.timeScale), t.maximumDeltaTime);
    t.time += t.deltaTime;
    t.unscaledTime += unscaledDelta;
    // Moves a fifth of the way to the new delta each frame: from 0.020, a frame of 0.030 gives
    // 0.022. The first frame has no earlier value to blend with.
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2;
    t.realtimeSinceStartup = std::chrono::duration<double>(std::chrono::steady_clock::now() - _startedAt).count();
    _loop.BeginFrame(t.time, t.unscaledTime);
}

void Engine::Frame(double unscaledDelta) {
    if (_inFrame) {
        throw InvalidOperationException("Engine::Frame was called from inside a frame: call it from the driver only");
    }
    // Set only after the check above; otherwise a rejected nested call would clear the flag of the
    // frame still running.
    FrameScope scope(_inFrame);
    AdvanceClocks(unscaledDelta);
    if (_inputHook) LogIfThrows(_inputHook);
    RunPhysicsSteps();
    RunUpdatePhase();
    _loop.RunFramePhase();
    RunLateUpdate();
    if (_renderHook) LogIfThrows(_renderHook);
    _loop.RunEndOfFrame();
    RunDestruction();
    // After destruction and outside every loop over the list, because it shifts slots the loops
    // index by.
    CompactActive();
}

void Engine::RunPhysicsSteps() {
    auto& t = _time;
    // A fixed step of 0, below 0 or NaN turns physics off, and the division below relies on it
    // being positive.
    if (!(t.fixedDeltaTime > 0)) return;
    // Time left over carries to the next frame: with steps of 0.02, a delta of 0.05 runs two steps
    // and keeps 0.01.
    _fixedAccumulator += t.deltaTime;
    // Rounded up, so a frame at the cap can spend its whole delta: 0.33 over 0.02 is 16.5 and
    // allows 17 steps.
    const int maxSteps = static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime));
    // A small epsilon so 0.02 s frames give one step each despite rounding.
    for (int step = 0; _fixedAccumulator + 1e-9 >= t.fixedDeltaTime && step < maxSteps; ++step) {
        _fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        RunFixedStep();
    }
    if (_fixedAccumulator > t.fixedDeltaTime) _fixedAccumulator = 0;  // fell behind: drop, do not spiral
}

void Engine::RunFixedStep() {
    _time.inFixedTimeStep = true;
    // Only those enabled before the step: one enabled by a FixedUpdate waits for its Start.
    const std::size_t count = _activeBehaviours.size();
    // Indexed rather than iterated, since a callback that enables a behaviour may make the vector
    // grow and reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _activeBehaviours[i];
        if (b != nullptr && b->_started) LogIfThrows([b] { b->FixedUpdate(); }, b);
    }
    if (_physicsHook) LogIfThrows([this] { _physicsHook(_time.fixedDeltaTime); });
    _time.inFixedTimeStep = false;
    _loop.RunPhysicsStep();
}

void Engine::RunUpdatePhase() {
    // Taken out whole, so a behaviour queued by one of these Starts lands in the emptied list and
    // waits for the next frame.
    auto starting = std::move(_pendingStart);
    _pendingStart.clear();
    for (Behaviour* b : starting) {
        // Disabled before its first frame: Enable queues it again when it comes back.
        if (b == nullptr || b->_started || !b->_enabledCalled) continue;
        // Set before the call, so a Start that throws is not tried again and the behaviour still
        // gets its updates.
        b->_started = true;
        LogIfThrows([b] { b->Start(); }, b);
    }
    // Read after the Starts, so a behaviour started above has its first Update in this same frame.
    const std::size_t count = _activeBehaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _activeBehaviours[i];
        if (b != nullptr && b->_started) LogIfThrows([b] { b->Update(); }, b);
    }
}

void Engine::RunLateUpdate() {
    const std::size_t count = _activeBehaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _activeBehaviours[i];
        // A behaviour enabled during Update has not had its Start yet and is passed over until it
        // has.
        if (b != nullptr && b->_started) LogIfThrows([b] { b->LateUpdate(); }, b);
    }
}

void Engine::CompactActive() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < _activeBehaviours.size(); ++i) {
        if (auto* b = _activeBehaviours[i]) {
            // The stored index must follow the move: [A, null, C] becomes [A, C], and C's index
            // goes from 2 to 1. Order is kept, and `out` cannot overtake `i`, so no unread slot is
            // overwritten.
            b->_activeIndex = static_cast<int>(out);
            _activeBehaviours[out++] = b;
        }
    }
    _activeBehaviours.resize(out);
}

}  // namespace eng
