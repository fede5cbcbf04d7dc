#pragma once
// Reading glTF 2.0 models (.gltf with its .bin files or data URIs, and .glb) into the
// world's terms. The format and what is taken from it are in docs/CONTENT.md ("Models").
#include <string>

#include "engine/world/model.h"

namespace eng::world {

// Reads the model at `name` under the content root ("models/fighter.glb"); every glTF
// node becomes a ModelNode (its name, "Node <index>" when it has none, and its local
// transform: translation, rotation and scale, or a matrix) and every mesh a node shows
// becomes a ModelMesh (gltf_mesh.h) with its materials (gltf_material.h). Axes are turned
// into the engine's by mirroring x. The top nodes are those of the file's default scene
// (else its first, else every node no other node lists as a child).
// Throws ContentError naming the file: missing or unreadable, not glTF 2.0 (with the line
// and column of a JSON mistake in a .gltf), a buffer that cannot be read, an extension
// the file requires and the game does not read, and, naming the node ("node 'Head' mesh 3
// primitive 0: accessor 7 ..."), a child, mesh or scene index that does not exist, a node
// with two parents or inside itself, a transform of the wrong length, and every mesh or
// material fault.
Model ReadGltfModel(const std::string& name);

}  // namespace eng::world
