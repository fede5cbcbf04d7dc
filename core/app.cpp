#include "core/app.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {
eng::WeakRef<eng::SceneObject>& PublishedSystems() {
    static eng::WeakRef<eng::SceneObject> systems;
    return systems;
}
}  // namespace

eng::SceneObject* App::Systems() { return PublishedSystems().Get(); }

Corvane::Common::Container& App::Common() {
    // Never destroyed: managers and routines may still reach it while statics go away at exit.
    static auto* common = new Corvane::Common::Container();
    return *common;
}

void App::Awake() { PublishedSystems() = systems; }

void App::OnDestroy() {
    if (PublishedSystems() == systems) PublishedSystems() = {};
}

}  // namespace Nimbrel::HyperCasualTemplate
