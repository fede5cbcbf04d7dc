#pragma once
// The game's start-up, run once before the first frame.
#include "app/game_context.h"

namespace duelwise {

// The overlay key the start-up reports its progress under.
inline constexpr const char* kStartupOverlayKey = "startup";

// The seam where the start-up (the loading queue) is installed. Until that lands
// it runs a placeholder that only announces start-up on the debug overlay.
void BootStartup(GameContext& context);

}  // namespace duelwise
