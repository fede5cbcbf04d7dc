#pragma once
// The screens' component types for content files: the GUI templates of
// content/templates/gui name them.
namespace Nimbrel::HyperCasualTemplate::Gui {

// Registers every screen type with the ComponentRegistry. Call once at start-up, before
// content is read; calling again changes nothing.
void RegisterScreenComponentTypes();

}  // namespace Nimbrel::HyperCasualTemplate::Gui
