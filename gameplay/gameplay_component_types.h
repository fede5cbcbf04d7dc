#pragma once
// The gameplay's component types for content files: the types level templates and the
// game scene name. Each area registers its own in a file beside its code (level_, fighter_,
// camera_and_panel_, upgrades/upgrade_component_types); this calls them all.
namespace Nimbrel::HyperCasualTemplate {

// Registers every gameplay type with the ComponentRegistry (and a copier with Cloning
// where templates copy it). Call once at start-up, before content is read; calling
// again changes nothing, as for the other layers' registrations, so register each type
// with eng::RegisterCopyableComponentType or behind ComponentRegistry::Has.
void RegisterGameplayComponentTypes();

}  // namespace Nimbrel::HyperCasualTemplate
