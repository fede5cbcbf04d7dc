#include "app/boot.h"

#include "app/component_types.h"
#include "app/game_services.h"
#include "engine/content/content.h"
#include "engine/exceptions.h"
#include "engine/platform/headless_driver.h"
#include "engine/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/scene_object.h"
#include "startup/loading_screen.h"
#include "utils/nimbrel_log.h"
#include "utils/routine_manager.h"

namespace duelwise {

using Nimbrel::HyperCasualTemplate::Initialization::LoadingScreen;

LoadingScreen* FindLoadingScreen(const eng::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        if (auto* screen = root->GetComponentInChildren<LoadingScreen>(true)) return screen;
    }
    return nullptr;
}

namespace {
// Everything before the first scene; returns the services it opened.
GameServices& BootServices(GameContext& context) {
    // The engine's start-up hooks: log capture and the routine host exist before any scene.
    Nimbrel::Utils::NimbrelLog::Init();
    Nimbrel::Utils::RoutineManager::Init();

    RegisterGameComponentTypes();
    eng::Content::SetRoot(context.contentDir);
    // Every broken template file is logged by file and field; the first stops the start-up,
    // since the game cannot do without what its templates make.
    if (const auto broken = eng::Templates::LoadAll(); !broken.empty()) throw broken.front();

    // The managers' services outlive the game scene: the persistent scene goes last.
    auto& services = eng::SceneObject::Create("GameServices");
    services.MarkDontDestroyOnLoad();
    // A headless run never starts a browser: it records the pages it was asked to open.
    const bool headless = dynamic_cast<eng::HeadlessDriver*>(&context.driver) != nullptr;
    return services.AddComponent<GameServices>(
        ServiceOptions{context.contentDir, context.dataDir, context.silentAudio, &context.renderer, headless});
}
}  // namespace

void BootStartup(GameContext& context) {
    GameServices& opened = BootServices(context);

    // The loading screen authored in the loading scene runs the rest of the start-up.
    eng::Scene& loading = eng::SceneManager::LoadScene(kLoadingScene);
    LoadingScreen* screen = FindLoadingScreen(loading);
    if (screen == nullptr) {
        throw eng::InvalidOperationException("The scene '" + std::string(kLoadingScene) +
                                             "' has no LoadingScreen component to run the start-up: add one to "
                                             "a root object of its file (see docs/CONTENT.md)");
    }
    // The log has the details; the player hears of a replaced save on the first screen.
    if (opened.StoreRecovered()) screen->ShowNotice(kSaveRecoveredTerm);
}

void BootScene(GameContext& context, const std::string& scene) {
    BootServices(context);
    eng::SceneManager::LoadScene(scene);
}

}  // namespace duelwise
