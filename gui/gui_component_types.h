#pragma once
// The GUI framework's component types for content files, and their copiers.
//
// Type names and fields (every field optional):
//   UICanvasGroupBase   hideAlpha (0…1, default 0), canvasGroup (path below the object;
//                       absent: the object's own CanvasGroup)
//   TriggerSceneObject  enabled
//   StaticCanvas        enabled, fadeCanvasGroup (path below the canvas)
//   DynamicCanvas       enabled, persistentContainer, temporaryContainer (paths below the canvas)
//   Modal               enabled
//   BackButtonListener  enabled, disableProcessing
// Paths are child names joined by '/', "" for the object itself.
//
// The manager's and controllers' types register beside these, in
// RegisterGuiManagerComponentTypes (gui/gui_manager_component_types.h); a controller's
// canvas-group fields are read with Nimbrel::UI::ReadCanvasGroupBaseFields
// (gui/canvas_group_base.h). Start-up calls eng::ui::RegisterUiComponentTypes, then this,
// then RegisterGuiManagerComponentTypes.
namespace Nimbrel::Gui {

// Registers every type above with the ComponentRegistry and a copier for each with
// Cloning. Call once at start-up, after eng::ui::RegisterUiComponentTypes and before
// content is read; calling again changes nothing.
void RegisterGuiComponentTypes();

}  // namespace Nimbrel::Gui
