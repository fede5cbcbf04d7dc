#pragma once
// The application root: a behaviour on the root scene object of the game scene that
// publishes the systems root and owns the container of the game's managers.
#include <string>

#include "core/container.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"

namespace Nimbrel::HyperCasualTemplate {

// Lifecycle: Awake publishes `systems` as App::Systems(); OnDestroy withdraws it if it
// is still this App's. App::Common() exists from its first use for the whole process.
class App : public eng::Behaviour {
public:
    // `systems`: the scene object the gameplay systems live under (authored).
    explicit App(eng::SceneObject* systemsRoot = nullptr) : systems(systemsRoot) {}

    // Authored: the scene object under which the gameplay systems live.
    eng::WeakRef<eng::SceneObject> systems;
    // Authored in content files: the name of the direct child that is `systems`, looked
    // up in Awake when `systems` is not set (the tree is complete by then).
    std::string systemsChildName;

    // The systems root published by the App component; null before one awoke or once
    // that object is gone.
    static eng::SceneObject* Systems();
    // The global container of the game's managers (CConfig, CData, CCollection, CSound,
    // CRateUs, CGame).
    static Corvane::Common::Container& Common();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
