/*
 * Gives the game two process-wide access points: the systems object, published by Awake and
 * withdrawn by OnDestroy, and a container created on first use.
 */
#include "core/app.h"

#include "engine/log.h"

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

void App::Awake() {
    if (!systems && !systemsChildName.empty()) {
        systems = GameObject().FindChild(systemsChildName);
        if (!systems) {
            eng::Log::Error("App on '" + GameObject().Name() + "' has no child named '" + systemsChildName +
                            "' for its systems: add the child or fix the 'systems' field");
        }
    }
    // Runs even when the lookup failed, so an empty reference then replaces any earlier one.
    PublishedSystems() = systems;
}

void App::OnDestroy() {
    // The comparison keeps a departing App from clearing a different systems object published
    // since.
    if (PublishedSystems() == systems) PublishedSystems() = {};
}

}  // namespace Nimbrel::HyperCasualTemplate
