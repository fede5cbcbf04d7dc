#pragma once
// The game's start-up, run once before the first frame.
#include <string>

#include "app/game_context.h"

namespace eng {
class Scene;
}
namespace Nimbrel::HyperCasualTemplate::Initialization {
class LoadingScreen;
}

namespace duelwise {

// The scene the game starts in, and the one the start-up loads next to it.
inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameScene = "Game";
// What the loading screen says when the save was damaged and a fresh one started.
inline constexpr const char* kSaveRecoveredTerm = "STR_SAVE_RECOVERED";

// The engine's start-up hooks (log capture, routine host), the component types,
// the content root and templates; then the loading scene, whose LoadingScreen runs the
// start-up queue; it shows kSaveRecoveredTerm when the store was replaced. Throws when
// the content cannot start the game: the first template file that cannot be used
// (ContentError; the log has each of them), no LoadingScreen there.
void BootStartup(GameContext& context);

// For authors and tests: the same start as BootStartup up to the services, then the
// content scene `scene` (a name of scenes/scenes.json) alone, without the loading screen
// and its start-up queue. Throws ContentError naming the scene list when `scene` is not
// in it, or the file and field when it cannot be built.
void BootScene(GameContext& context, const std::string& scene);

// The first LoadingScreen below the roots of `scene` (inactive ones too), or null.
Nimbrel::HyperCasualTemplate::Initialization::LoadingScreen* FindLoadingScreen(const eng::Scene& scene);

}  // namespace duelwise
