#pragma once
// The game's start-up, run once before the first frame.
#include "app/game_context.h"

namespace duelwise {

// The overlay key the start-up reports its progress under.
inline constexpr const char* kStartupOverlayKey = "startup";
// The scene the game starts in, and the one the start-up loads next to it.
inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameScene = "Game";

// The engine's start-up hooks (log capture, routine host), the component types,
// the content root and templates; then the loading scene, on whose root the start-up
// queue runs (StartupProgress). Throws when the content cannot start the game.
void BootStartup(GameContext& context);

}  // namespace duelwise
