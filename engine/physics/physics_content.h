#pragma once
// The physics component types for content files, and their copiers.
//
// Type names and fields (every field optional; defaults as in the classes):
//   Rigidbody        enabled, mass (kg, > 0), isKinematic, useGravity, detectCollisions,
//                    drag (0…1), angularDrag (0…1)
//   BoxCollider      enabled, center [x, y, z], size [x, y, z] (each > 0), isTrigger
//   SphereCollider   enabled, center, radius (> 0), isTrigger
//   CapsuleCollider  enabled, center, radius (> 0), height (≥ 0), direction ("X" | "Y" | "Z"),
//                    isTrigger
//   Ragdoll          enabled, totalMass (kg, > 0); the parts are found below its object
// Character joints name another object's body, so code makes them (the ragdoll does).
namespace eng::physics {

// Registers every type above with the ComponentRegistry and a copier for each with
// Cloning. Call once at start-up before content is read; calling again changes nothing.
void RegisterPhysicsComponentTypes();

}  // namespace eng::physics
