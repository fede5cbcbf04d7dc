#pragma once
// The touch-input module's component types: the pointer surface and MInput with its
// authored settings.

namespace duelwise {

// Registers "UiPointerSurface" and "MInput" with its settings, its surface and rectangle
// (paths; left out, those written before it on its own object) and its fixed anchor.
void RegisterInputComponentTypes();

}  // namespace duelwise
