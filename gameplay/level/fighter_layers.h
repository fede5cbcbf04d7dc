#pragma once
// The object layers fighter templates are on (defined with the fighters' content types): a
// spawn point enters a fighter in the level by its layer, an enemy or the player.
namespace Nimbrel::HyperCasualTemplate {

inline constexpr const char* kPlayerLayer = "Player";
inline constexpr const char* kEnemyLayer = "Enemy";

}  // namespace Nimbrel::HyperCasualTemplate
