#pragma once
// Copies of object trees: the run-time way to make many objects from one.
#include "engine/scene_object.h"

namespace eng {

// Makes a deep copy of `original` and everything under it: names, tags, layers, active
// flags, local transforms, children in order, and every component through its copier
// (clone/cloning.h). The copy goes under `parent` with the original's local transform
// (null: a root of the active scene) and is returned.
//
// Lifecycle: the copy is built inactive, components are filled in, then its root takes the
// original's active flag, so its components wake as a freshly built tree would — Awake
// and OnEnable parents first, components in order, Start at the next update — and not
// at all while the original's root is inactive.
//
// Throws InvalidOperationException naming the object and type when any component in the
// tree has no copier; nothing is built then. A copier that throws leaves no copy either
// (the part already built is destroyed at the end of the frame, never awakened).
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

}  // namespace eng
