#pragma once
// The component types content files may name, registered once per process.

namespace duelwise {

// Registers every component type of the game with the engine's component registry.
// Safe to call more than once (later calls do nothing).
void RegisterGameComponentTypes();

}  // namespace duelwise
