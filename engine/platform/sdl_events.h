#pragma once
// Turning SDL's events into the engine's input events (used by the drivers only).
#include <optional>

#include "engine/platform/input_event.h"

union SDL_Event;

namespace eng {

// How window coordinates map to output pixels: on a high-density screen the
// renderer has more pixels than the window has screen units.
struct PointerMapping {
    float scaleX = 1;      // output pixels per window unit
    float scaleY = 1;
    int outputWidth = 0;   // for touches, which SDL reports as 0…1 of the window
    int outputHeight = 0;
};

// The engine's event for `event`, or nullopt for events the game does not see
// (mouse events SDL makes up from touches, which would count a finger twice;
// window events other than resize and focus; anything unknown).
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const PointerMapping& mapping);

// The engine's key for an SDL key code; Key::Unknown for keys it does not name.
Key KeyFromSdl(int sdlKeycode);

}  // namespace eng
