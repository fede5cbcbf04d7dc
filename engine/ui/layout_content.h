#pragma once
// The content types of scrolling and layout, registered with the UI's own
// (RegisterUiComponentTypes calls this).
//
// Type names and fields (every field optional; defaults as in the classes):
//   RectMask              enabled
//   ScrollView            enabled, content (path below the view, "Content"), horizontal, vertical,
//                         movementType ("Elastic" | "Clamped" | "Unrestricted"), elasticity
//                         (0…10 s), inertia, decelerationRate (0…1), snapSpeed (> 0),
//                         scrollSensitivity, paged (with "vertical": false), swipeSpeed (>= 0)
//   HorizontalLayoutGroup enabled, padding ([left, right, top, bottom] >= 0), spacing,
//   VerticalLayoutGroup   childAlignment ("UpperLeft" … "LowerRight"), fitContent
//   GridLayoutGroup       the same but spacing is [x, y]; cellSize ([w, h] > 0), columns (>= 0, 0: as many as fit)
namespace eng::ui {

// Registers the types above with their copiers; calling again changes nothing.
void RegisterScrollAndLayoutComponentTypes();

}  // namespace eng::ui
