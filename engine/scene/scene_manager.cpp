#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/content/content_error.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/rx/subject.h"
#include "engine/scene.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_list.h"
#include "engine/scene_object.h"

namespace eng {
namespace {

class SceneLoadOperation;

struct ManagerState {
    rx::Subject<SceneChange> changes;
    // Scenes created by a load that has not activated them yet, with that load.
    std::map<Scene*, std::weak_ptr<SceneLoadOperation>> loading;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

bool IsLoading(Scene* scene) { return State().loading.count(scene) > 0; }

std::vector<Scene*> VisibleScenes() {
    auto scenes = Engine::Current().Scenes();
    std::erase_if(scenes, IsLoading);
    return scenes;
}

// A listener that throws is reported; the load or unload it heard about stands.
void Announce(SceneChange::Kind kind, Scene& scene, LoadSceneMode mode) {
    LogIfThrows([&] { State().changes.OnNext(SceneChange{kind, &scene, scene.Name(), scene.BuildIndex(), mode}); });
}

void UnloadNow(Scene& scene);

// Runs `step` on the main loop after the current phase; when the engine goes away
// first, `gone` runs instead (without touching the engine) so no load hangs forever.
template <class Step, class Gone>
void Post(rx::Disposable (async::MainLoop::*phase)(async::MainLoop::Action), Step step, Gone gone) {
    struct Ticket {
        Ticket(Step s, Gone g) : step(std::move(s)), gone(std::move(g)) {}
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket() {
            if (!ran) gone();
        }
        Step step;
        Gone gone;
        bool ran = false;
    };
    // One shared ticket: its destructor runs once, when the queued entry is gone.
    auto ticket = std::make_shared<Ticket>(std::move(step), std::move(gone));
    (Engine::Current().Loop().*phase)([ticket] {
        ticket->ran = true;
        ticket->step();
    });
}

const char* const kEngineGone = "the engine stopped before the operation finished";

// Builds `file` into a new engine scene held out of the visible lists, root by root.
class SceneBuild {
public:
    explicit SceneBuild(SceneFile file) : _file(std::move(file)) {}

    Scene& Begin(const std::shared_ptr<SceneLoadOperation>& owner) {
        _scene = &Engine::Current().CreateScene(_file.name, _file.buildIndex);
        State().loading.emplace(_scene, owner);
        return *_scene;
    }
    bool Finished() const { return _built == _file.objects.size(); }
    std::size_t Total() const { return _file.objects.size(); }
    std::size_t Built() const { return _built; }
    void BuildNext() {
        _roots.emplace_back(&BuildHeldInactive(_file.objects[_built], nullptr, _scene));
        ++_built;
    }
    // Removes what was built (its objects go at the end of the frame); no scene change fires.
    void Discard() {
        if (_scene == nullptr) return;
        if (State().loading.erase(_scene) > 0) Engine::Current().UnloadScene(*_scene);
        _scene = nullptr;
    }
    // Forgets the scene without touching it: it was unloaded elsewhere, or the engine
    // itself went away, so it may already be freed.
    void Forget() {
        if (_scene != nullptr) State().loading.erase(_scene);
        _scene = nullptr;
    }
    // Whether the engine still has the scene; compares addresses only, since an
    // unloaded scene may already be freed.
    bool StillInEngine() const {
        auto scenes = Engine::Current().Scenes();
        return _scene != nullptr && std::find(scenes.begin(), scenes.end(), _scene) != scenes.end();
    }

    // Unloads the others (Single), then wakes the roots with their authored flags.
    Scene& Activate(LoadSceneMode mode) {
        Scene& scene = *_scene;
        State().loading.erase(_scene);
        if (mode == LoadSceneMode::Single) {
            for (Scene* other : Engine::Current().Scenes()) {
                if (other != _scene) UnloadNow(*other);
            }
            Engine::Current().SetActiveScene(scene);
        }
        for (std::size_t i = 0; i < _roots.size(); ++i) {
            if (auto* root = _roots[i].Get()) root->SetActive(_file.objects[i].active);
        }
        _scene = nullptr;
        return scene;
    }

private:
    SceneFile _file;
    Scene* _scene = nullptr;
    std::size_t _built = 0;
    std::vector<WeakRef<SceneObject>> _roots;
};

class SceneLoadOperation final : public AsyncOperation {
public:
    SceneLoadOperation(std::string name, LoadSceneMode mode) : _name(std::move(name)), _mode(mode) {}

    void Schedule() {
        auto self = std::static_pointer_cast<SceneLoadOperation>(shared_from_this());
        Post(
            &async::MainLoop::NextFrame, [self] { self->Step(); }, [self] { self->EngineGone(); });
    }

    // A Single load or an unload took the scene away before it was activated.
    void UnloadedWhileLoading() {
        if (_build) _build->Forget();
        Fail("scene '" + _name + "' was unloaded before it finished loading");
    }

private:
    void Step() {
        if (HasEnded()) return;
        if (_building && !_build->StillInEngine()) {
            // Unloaded behind SceneManager's back (Engine::UnloadScene).
            UnloadedWhileLoading();
            return;
        }
        try {
            if (!_build) {
                _build.emplace(ReadSceneFile(_name));
                SetProgress(0.1f);
            } else if (!_building) {
                _build->Begin(std::static_pointer_cast<SceneLoadOperation>(shared_from_this()));
                _building = true;
                BuildOne();
            } else if (!_build->Finished()) {
                BuildOne();
            } else if (AllowSceneActivation()) {
                Scene& scene = _build->Activate(_mode);
                SetDone();
                Announce(SceneChange::Kind::Loaded, scene, _mode);
                FinishDone();
                return;
            }
        } catch (const std::exception& e) {
            Fail(e.what());
            return;
        }
        if (!HasEnded()) Schedule();
    }

    void BuildOne() {
        if (!_build->Finished()) _build->BuildNext();
        // Exactly 0.9f at the end: callers compare with ==, so it must not be computed.
        const float share = _build->Total() == 0 ? 1.0f : float(_build->Built()) / float(_build->Total());
        SetProgress(_build->Finished() ? 0.9f : std::min(0.1f + 0.8f * share, 0.89f));
    }

    void Fail(const std::string& error) {
        if (HasEnded()) return;
        if (_build) _build->Discard();
        Log::Error("Scene '" + _name + "' failed to load: " + error);
        FinishFailed(error);
    }

    void EngineGone() {
        if (_build) _build->Forget();
        Abandon(kEngineGone);
    }

    std::string _name;
    LoadSceneMode _mode;
    std::optional<SceneBuild> _build;
    bool _building = false;
};

class SceneUnloadOperation final : public AsyncOperation {
public:
    // Unloads `scene` now (null: fails with `error`) and ends in the first frame after
    // the end-of-frame destruction, so IsDone means the objects are gone.
    void Start(Scene* scene, std::string error) {
        _error = std::move(error);
        if (scene != nullptr) UnloadNow(*scene);
        auto self = std::static_pointer_cast<SceneUnloadOperation>(shared_from_this());
        Post(
            &async::MainLoop::EndOfFrame,
            [self] {
                Post(
                    &async::MainLoop::NextFrame, [self] { self->Finish(); }, [self] { self->Abandon(kEngineGone); });
            },
            [self] { self->Abandon(kEngineGone); });
    }

private:
    void Finish() {
        if (_error.empty()) {
            FinishDone();
        } else {
            Log::Error(_error);
            FinishFailed(_error);
        }
    }
    std::string _error;
};

void UnloadNow(Scene& scene) {
    auto& state = State();
    auto& engine = Engine::Current();
    if (auto it = state.loading.find(&scene); it != state.loading.end()) {
        auto load = it->second.lock();
        state.loading.erase(it);
        engine.UnloadScene(scene);
        if (load) load->UnloadedWhileLoading();
        return;
    }
    if (!scene.IsLoaded()) return;
    const bool wasActive = &engine.ActiveScene() == &scene;
    engine.UnloadScene(scene);
    if (wasActive) {
        // The engine would pick one at the end of the frame; objects made before then
        // must not land in a scene on its way out.
        auto rest = VisibleScenes();
        if (!rest.empty()) engine.SetActiveScene(*rest.front());
    }
    Announce(SceneChange::Kind::Unloaded, scene, LoadSceneMode::Additive);
}

std::shared_ptr<AsyncOperation> StartUnload(Scene* scene, std::string error) {
    auto op = std::make_shared<SceneUnloadOperation>();
    op->Start(scene, std::move(error));
    return op;
}

}  // namespace

Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    SceneBuild build(ReadSceneFile(name));
    build.Begin(nullptr);
    try {
        while (!build.Finished()) build.BuildNext();
    } catch (...) {
        build.Discard();
        throw;
    }
    Scene& scene = build.Activate(mode);
    Announce(SceneChange::Kind::Loaded, scene, mode);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>(name, mode);
    op->Schedule();
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    return StartUnload(scene, scene ? std::string() : "Cannot unload scene '" + name + "': no loaded scene has that name");
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    Scene* scene = GetSceneByBuildIndex(buildIndex);
    return StartUnload(scene, scene ? std::string()
                                    : "Cannot unload the scene with build index " + std::to_string(buildIndex) +
                                          ": no loaded scene has it");
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (Scene* scene : VisibleScenes()) {
        if (scene->Name() == name) return scene;
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    if (buildIndex < 0) return nullptr;  // -1 marks scenes made in code, never a listed one
    for (Scene* scene : VisibleScenes()) {
        if (scene->BuildIndex() == buildIndex) return scene;
    }
    return nullptr;
}

Scene& SceneManager::GetSceneAt(int index) {
    auto scenes = VisibleScenes();
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        throw std::out_of_range("Scene index " + std::to_string(index) + " is out of range: " +
                                std::to_string(scenes.size()) + " scenes are loaded (see SceneManager::SceneCount)");
    }
    return *scenes[static_cast<std::size_t>(index)];
}

int SceneManager::SceneCount() { return static_cast<int>(VisibleScenes().size()); }

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(SceneList::Names().size()); }

Scene& SceneManager::GetActiveScene() { return Engine::Current().ActiveScene(); }

void SceneManager::SetActiveScene(Scene& scene) { Engine::Current().SetActiveScene(scene); }

rx::Observable<SceneChange> SceneManager::SceneChanges() { return State().changes.AsObservable(); }

}  // namespace eng
