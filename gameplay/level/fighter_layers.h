#pragma once
// The object layers fighter templates are on: a spawn point enters a fighter in the level
// by its layer (an enemy, or the player).
namespace Nimbrel::HyperCasualTemplate {

inline constexpr const char* kPlayerLayer = "Player";
inline constexpr const char* kEnemyLayer = "Enemy";
inline constexpr int kPlayerLayerSlot = 8;
inline constexpr int kEnemyLayerSlot = 9;

// Names the two layers in the engine's table (again: nothing happens), so fighter
// templates can say "layer": "Enemy". Called by the gameplay's registration.
void DefineFighterLayers();

}  // namespace Nimbrel::HyperCasualTemplate
