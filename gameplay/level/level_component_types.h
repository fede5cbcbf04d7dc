#pragma once
// The level flow's component types for content files: "MGame" (the game manager, on the
// App's object), "LevelInfo" (on a level template's root), "SpawnZoneInfo" (its spawn
// points), "SLevelState" and "Informer" (systems of the game scene). Called by RegisterGameplayComponentTypes; again changes nothing.
namespace Nimbrel::HyperCasualTemplate {

void RegisterLevelComponentTypes();

}  // namespace Nimbrel::HyperCasualTemplate
