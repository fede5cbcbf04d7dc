#pragma once
// The GUI manager's and the controllers' component types for content files.
//
// Type names and fields (every field optional):
//   GuiManager       enabled, staticCanvas (path below the manager; absent: its own
//                    object, else the live StaticCanvas), dynamicCanvas (path below the manager)
//   GuiPopupTweener  enabled, animationTime (>= 0, 0.5), delayBetweenElements (>= 0, 0.2),
//                    startScale (>= 0, 0.3), elements (paths below the tweener's object)
// Concrete controllers register their own types and read the shared controller fields
// with ReadGuiControllerFields (gui/gui_controller.h).
namespace Nimbrel::Gui {

// Registers both types with the ComponentRegistry and a copier for each with Cloning.
// Call once at start-up beside RegisterGuiComponentTypes, before content is read;
// calling again changes nothing.
void RegisterGuiManagerComponentTypes();

}  // namespace Nimbrel::Gui
