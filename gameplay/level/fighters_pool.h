#pragma once
// The name of the object pool the level's fighters come from: the game scene authors one
// SpawnPool of this name, and the spawn points, the level-state system and the game
// manager look it up by it.
namespace Nimbrel::HyperCasualTemplate {

inline constexpr const char* kFightersPoolName = "Fighters";

}  // namespace Nimbrel::HyperCasualTemplate
