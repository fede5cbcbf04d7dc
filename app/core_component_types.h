#pragma once
// The core framework's component types: the app root and the developer aids.

namespace duelwise {

// Registers "App" (systems) and "DebugTools" (forceExecutionInNonDevEnvironment,
// console, fps, and the paths crashSignalImage, consoleRootObj, fpsRootObj).
void RegisterCoreComponentTypes();

}  // namespace duelwise
