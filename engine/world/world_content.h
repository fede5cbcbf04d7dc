#pragma once
// The world's component types for content files, and their copiers.
//
// Type names and fields (every field optional; defaults as in the classes):
//   Camera         enabled, fieldOfView (degrees, 1…179), nearClipPlane (> 0), farClipPlane
//                  (> nearClipPlane), depth, clearFlags ("SolidColor" | "Depth" | "Nothing"),
//                  backgroundColor
//   Light          enabled, type ("Directional"), color, intensity (0…8); it shines along its
//                  object's forward
//   WorldSettings  enabled, ambientColor, fog, fogColor, fogStartDistance, fogEndDistance
//                  (> fogStartDistance)
//   MeshRenderer   enabled, mesh ("Cube" | "Plane" | "Sphere"), ground, materials: an array of
//                  {name (required), color, texture (sprite name, its picture must exist), lit}
//   BlobShadow     enabled, radius (> 0), opacity (0…1), height
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with each 0…1, as in the UI's fields.
#include <memory>

#include "engine/content/field_reader.h"
#include "engine/world/material.h"

namespace eng::world {

// One material as a MeshRenderer's "materials" entry writes it: {name (required), color,
// texture, lit}; for other components that hold materials. Throws ContentError naming the field.
std::shared_ptr<Material> ReadMaterial(const FieldReader& f);

// Registers every type above with the ComponentRegistry and a copier for each with
// Cloning. Call once at start-up before content is read; calling again changes nothing.
void RegisterWorldComponentTypes();

}  // namespace eng::world
