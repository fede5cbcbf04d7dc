#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace eng {
namespace {
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}

// A failing hook is reported and the frame goes on, as players expect of a game.
template <class F>
void Guarded(const Object& where, F&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Exception(e, &where);
    } catch (...) {
        Log::Write(LogType::Exception, "Unknown exception in '" + where.Name() + "'", {}, &where);
    }
}

void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectTree(root.Child(i), out);
}

}  // namespace

Engine::Engine() : _startedAt(std::chrono::steady_clock::now()), _previous(CurrentEngine()) {
    CurrentEngine() = this;
    _persistentOwner = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    _persistent = _persistentOwner.get();
    _active = &CreateScene("Main");
}

Engine::~Engine() {
    // Shutting down runs OnDisable and OnDestroy like any other destruction.
    for (Scene* scene : Scenes()) {
        while (!scene->Roots().empty()) DestroyTreeNow(*scene->Roots().front());
    }
    while (!_persistent->Roots().empty()) DestroyTreeNow(*_persistent->Roots().front());
    _scenes.clear();
    _persistentOwner.reset();
    if (CurrentEngine() == this) CurrentEngine() = _previous;
}

Engine& Engine::Current() {
    auto* engine = CurrentEngine();
    if (engine == nullptr) {
        throw InvalidOperationException("No engine is running: create an eng::Engine (the drivers do) first");
    }
    return *engine;
}

Engine* Engine::TryCurrent() { return CurrentEngine(); }

Scene& Engine::CreateScene(std::string name, int buildIndex) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    return *_scenes.back();
}

void Engine::SetActiveScene(Scene& scene) { _active = &scene; }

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
    if (!scene.IsLoaded() || &scene == _persistent) return;
    scene._loaded = false;
    for (auto& root : scene.Roots()) Destroy(*root);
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

void Engine::Destroy(SceneObject& object) {
    if (object._destroying) return;
    std::vector<SceneObject*> tree;
    CollectTree(object, tree);
    for (auto* o : tree) o->_destroying = true;
    _destroyQueue.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component._destroying) return;
    component._destroying = true;
    _destroyQueue.emplace_back(&component);
}

std::size_t Engine::ActiveBehaviourCount() const {
    return static_cast<std::size_t>(
        std::count_if(_activeBehaviours.begin(), _activeBehaviours.end(), [](auto* b) { return b != nullptr; }));
}

void Engine::SyncTree(SceneObject& root) {
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    for (auto* object : tree) {
        // Index loop: a hook may add components to this very object.
        for (std::size_t i = 0; i < object->_components.size(); ++i) SyncComponent(*object->_components[i]);
    }
}

void Engine::SyncComponent(Component& component) {
    SceneObject& owner = *component._owner;
    const bool live = owner.ActiveInHierarchy() && !owner._destroying && !component._destroying;
    if (live && !component._awakened) Awaken(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        const bool shouldRun = behaviour->_enabled && owner.ActiveInHierarchy() && !owner._destroying &&
                               !component._destroying && component._awakened;
        if (shouldRun && !behaviour->_enabledCalled) Enable(*behaviour);
        if (!shouldRun && behaviour->_enabledCalled) Disable(*behaviour);
    }
}

void Engine::Awaken(Component& component) {
    component._awakened = true;
    Guarded(component, [&] { component.Awake(); });
}

void Engine::Enable(Behaviour& behaviour) {
    behaviour._enabledCalled = true;
    behaviour._activeIndex = static_cast<int>(_activeBehaviours.size());
    _activeBehaviours.push_back(&behaviour);
    if (!behaviour._started) _pendingStart.push_back(&behaviour);
    Guarded(behaviour, [&] { behaviour.OnEnable(); });
}

void Engine::Disable(Behaviour& behaviour) {
    behaviour._enabledCalled = false;
    if (behaviour._activeIndex >= 0) _activeBehaviours[behaviour._activeIndex] = nullptr;
    behaviour._activeIndex = -1;
    Guarded(behaviour, [&] { behaviour.OnDisable(); });
}

void Engine::Forget(Behaviour& behaviour) {
    if (behaviour._activeIndex >= 0) _activeBehaviours[behaviour._activeIndex] = nullptr;
    behaviour._activeIndex = -1;
    std::replace(_pendingStart.begin(), _pendingStart.end(), &behaviour, static_cast<Behaviour*>(nullptr));
}

void Engine::CompactActive() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < _activeBehaviours.size(); ++i) {
        if (auto* b = _activeBehaviours[i]) {
            b->_activeIndex = static_cast<int>(out);
            _activeBehaviours[out++] = b;
        }
    }
    _activeBehaviours.resize(out);
}

void Engine::Frame(double unscaledDelta) {
    if (!(unscaledDelta >= 0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0;  // a bad clock reading stalls, never rewinds
    auto& t = _time;
    t.frameCount++;
    t.unscaledDeltaTime = unscaledDelta;
    t.deltaTime = std::min(unscaledDelta, t.maximumDeltaTime) * std::max(0.0, t.timeScale);
    t.time += t.deltaTime;
    t.unscaledTime += unscaledDelta;
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2;
    t.realtimeSinceStartup = std::chrono::duration<double>(std::chrono::steady_clock::now() - _startedAt).count();
    _loop.SetClocks(t.time, t.unscaledTime);

    if (_inputHook) _inputHook();

    if (t.fixedDeltaTime > 0) {
        _fixedAccumulator += t.deltaTime;
        const int maxSteps = static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime));
        // A small epsilon so 0.02 s frames give one step each despite rounding.
        for (int step = 0; _fixedAccumulator + 1e-9 >= t.fixedDeltaTime && step < maxSteps; ++step) {
            _fixedAccumulator -= t.fixedDeltaTime;
            t.fixedTime += t.fixedDeltaTime;
            RunFixedStep();
        }
        if (_fixedAccumulator > t.fixedDeltaTime) _fixedAccumulator = 0;  // fell behind: drop, do not spiral
    }

    RunUpdatePhase();
    _loop.RunFramePhase();
    RunLateUpdate();
    if (_renderHook) _renderHook();
    _loop.RunEndOfFrame();
    RunDestruction();
    CompactActive();
}

void Engine::RunFixedStep() {
    _time.inFixedTimeStep = true;
    const std::size_t count = _activeBehaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _activeBehaviours[i];
        if (b != nullptr && b->_started) Guarded(*b, [&] { b->FixedUpdate(); });
    }
    if (_physicsHook) _physicsHook(_time.fixedDeltaTime);
    _time.inFixedTimeStep = false;
    _loop.RunPhysicsStep();
}

void Engine::RunUpdatePhase() {
    auto starting = std::move(_pendingStart);
    _pendingStart.clear();
    for (Behaviour* b : starting) {
        if (b == nullptr || b->_started) continue;
        if (!b->_enabledCalled) {
            _pendingStart.push_back(b);  // disabled before its first frame: Start waits for the next enable
            continue;
        }
        b->_started = true;
        Guarded(*b, [&] { b->Start(); });
    }
    const std::size_t count = _activeBehaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _activeBehaviours[i];
        if (b != nullptr && b->_started) Guarded(*b, [&] { b->Update(); });
    }
}

void Engine::RunLateUpdate() {
    const std::size_t count = _activeBehaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _activeBehaviours[i];
        if (b != nullptr && b->_started) Guarded(*b, [&] { b->LateUpdate(); });
    }
}

void Engine::DestroyTreeNow(SceneObject& object) {
    std::vector<SceneObject*> tree;
    CollectTree(object, tree);
    for (auto* o : tree) o->_destroying = true;
    for (auto* o : tree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) SyncComponent(*o->_components[i]);
    }
    for (auto* o : tree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (c._awakened) Guarded(c, [&] { c.OnDestroy(); });
            if (auto* b = dynamic_cast<Behaviour*>(&c)) Forget(*b);
        }
    }
    auto self = object.Detach();  // freed here, with its subtree
}

void Engine::RunDestruction() {
    // OnDestroy may destroy more; keep going until the queue is quiet.
    while (!_destroyQueue.empty()) {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : queue) {
            Object* target = ref.Get();
            if (target == nullptr) continue;
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                DestroyTreeNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                SyncComponent(*component);
                if (component->_awakened) Guarded(*component, [&] { component->OnDestroy(); });
                if (auto* b = dynamic_cast<Behaviour*>(component)) Forget(*b);
                auto& list = component->_owner->_components;
                std::erase_if(list, [component](auto& p) { return p.get() == component; });
            }
        }
    }
    // Scenes unloaded this frame are empty now.
    std::erase_if(_scenes, [this](auto& s) {
        if (s->IsLoaded() || !s->Roots().empty()) return false;
        if (_active == s.get()) _active = nullptr;
        return true;
    });
    if (_active == nullptr) _active = _scenes.empty() ? _persistent : _scenes.front().get();
}

}  // namespace eng
