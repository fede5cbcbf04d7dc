#pragma once
// Content types of the level: its LevelInfo, the fighters' layers and the round counter.
namespace Nimbrel::HyperCasualTemplate {

// Called by RegisterGameplayComponentTypes; a second call changes nothing.
void RegisterLevelComponentTypes();

}  // namespace Nimbrel::HyperCasualTemplate
