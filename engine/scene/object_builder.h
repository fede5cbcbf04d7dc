#pragma once
// Turning an ObjectDef into scene objects.
//
// Build order, the guarantee components rely on: the whole tree is made first — every
// object, transform and component with its fields — under a root that is held
// inactive, so no Awake or OnEnable runs while it grows. Activating the root then runs
// Awake and OnEnable through the engine's usual order (parents before children,
// components in the order written). So in Awake a component already finds its
// siblings, its children and their fields.
//
// An object with a "model" gets the model's nodes as its first children (each with its
// transform and mesh renderer, engine/world/model.h), then the components and children
// its "nodes" entries add by path (one of a type the model gave the node changes that
// component instead), then its own components and children. A child written
// {"template": name} is a copy of that template (engine/scene/templates.h), built held
// asleep with the rest of the tree.
#include "engine/scene/object_def.h"
#include "engine/scene_object.h"

namespace eng {

class Scene;

// A new object `name` under `parent`, else a root of `scene`, else of the active scene;
// ActiveSelf false, so whatever is added to it stays asleep until it is activated.
SceneObject& CreateHeldInactive(const std::string& name, SceneObject* parent, Scene* scene);

// Builds `def` under `parent`, or as a root of `scene` when `parent` is null. The
// root comes back with ActiveSelf false whatever the file says: activate it with
// `SetActive(def.active)` when the tree should come alive. Objects below keep their
// authored flags. Throws ContentError when a component rejects its fields, a model
// cannot be read (naming the model's file) or a node path names no node (naming the
// path, with the nearest one suggested); the partial tree is then destroyed (at the
// end of the frame; it never woke).
SceneObject& BuildHeldInactive(const ObjectDef& def, SceneObject* parent, Scene* scene);

// Builds the tree once on a scratch root outside every scene of the engine and throws
// it away, so every component's field setter has checked its fields. No lifecycle
// hook runs. Throws ContentError naming the file and field of the first mistake.
void ValidateObjectTree(const ObjectDef& def);

}  // namespace eng
