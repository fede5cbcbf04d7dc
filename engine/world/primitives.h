#pragma once
// Small shapes made in code, for scenes that need no model file: content names them.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/world/mesh.h"

namespace eng::world::primitives {

// Each made once and shared. Faces wind clockwise from outside (see Mesh); normals are
// per face for the cube and the plane, smooth for the sphere; UVs run 0…1 over each face.
// "Cube": 1 × 1 × 1 around the origin, 24 vertices, 12 triangles.
std::shared_ptr<const Mesh> Cube();
// "Plane": 10 × 10 in x and z, facing +y, 10 × 10 squares (200 triangles): fine enough
// for per-vertex light and fog, and for near-plane cuts to stay small.
std::shared_ptr<const Mesh> Plane();
// "Sphere": radius 0.5, 16 slices × 10 stacks (288 triangles).
std::shared_ptr<const Mesh> Sphere();
// A disc of radius 1 facing +y, its centre white and opaque, its rim transparent: the
// blob shadow's shape (16 triangles).
std::shared_ptr<const Mesh> SoftDisc();

// The shape content calls `name` ("Cube", "Plane", "Sphere"), or nullopt.
std::optional<std::shared_ptr<const Mesh>> ByName(std::string_view name);

}  // namespace eng::world::primitives
