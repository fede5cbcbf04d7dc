#pragma once
// The gameplay's component types for content files: where the level flow, the systems
// and the infos register the types level templates and the game scene name.
// Start-up calls it beside the GUI's registrations; each gameplay type is added here and
// nowhere else.
namespace Nimbrel::HyperCasualTemplate {

// Registers every gameplay type with the ComponentRegistry (and a copier with Cloning
// where templates copy it). Call once at start-up, before content is read; calling
// again changes nothing, as for the other layers' registrations, so register each type
// with eng::RegisterCopyableComponentType or behind ComponentRegistry::Has.
void RegisterGameplayComponentTypes();

}  // namespace Nimbrel::HyperCasualTemplate
