#pragma once
// The UI's component types for content files, and their copiers.
//
// Type names and fields (every field optional; defaults as in the classes):
//   RectTransform  anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta ([x, y]);
//                  offsetMin, offsetMax ([x, y], applied after the others)
//   Canvas         enabled, renderMode ("ScreenSpaceOverlay" | "WorldSpace"), sortingOrder,
//                  overrideSorting, worldUnitsPerCanvasUnit (> 0)
//   CanvasScaler   uiScaleMode ("ConstantPixelSize" | "ScaleWithScreenSize"), scaleFactor (> 0),
//                  referenceResolution ([w, h] > 0), screenMatchMode ("MatchWidthOrHeight" |
//                  "Expand" | "Shrink"), matchWidthOrHeight (0…1)
//   CanvasGroup    enabled, alpha (0…1), interactable, blocksRaycasts, ignoreParentGroups
//   Image          enabled, color, raycastTarget, sprite (resource name, its picture must
//                  exist), fillMethod ("Horizontal" | "Vertical" | "Radial360"), fillOrigin
//                  ("Left" | "Right" | "Bottom" | "Top", fitting the method), fillAmount
//                  (0…1), fillClockwise, cornerRadius (>= 0), preserveAspect
//   Label          enabled, color, raycastTarget, text, fontSize (>= 1), font ("Sans" |
//                  "SansBold" | "Mono"), alignment ("UpperLeft" … "LowerRight"), wrap,
//                  shrinkToFit, minFontSize (1 … fontSize)
//   Button         enabled, interactable, transition ("ColorTint" | "None"), colors
//                  {normalColor, highlightedColor, pressedColor, disabledColor},
//                  targetGraphic (path below the button, "" for its own object)
//   Toggle         the Button fields, isOn, checkmark (path below the toggle)
//   PointerEvents  enabled
//   and the scrolling and layout types of layout_content.h
//   PrimaryButton  enabled (marks the Button beside it for Enter and Space, primary_button.h)
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with each 0…1.
#include "engine/content/field_reader.h"

namespace eng::ui {

class Selectable;

// Reads the Button fields above into `control`, for controls derived from Button that
// other layers register.
void ReadSelectableFields(Selectable& control, const FieldReader& fields);

// Registers every type above with the ComponentRegistry and a copier for each with
// Cloning. Call once at start-up before content is read; calling again changes nothing.
void RegisterUiComponentTypes();

}  // namespace eng::ui
