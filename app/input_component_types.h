#pragma once
// The touch-input module's component types: the pointer surface and MInput with its
// authored settings.

namespace duelwise {

// Registers "UiPointerSurface" and "MInput". MInput reads the surface and rectangle
// written before it on the same object, and its settings from its fields.
void RegisterInputComponentTypes();

}  // namespace duelwise
