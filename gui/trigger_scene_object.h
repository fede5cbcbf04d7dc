#pragma once
// A pointer-event component with the same cached look-ups as BaseSceneObject.
// API: ThisSceneObject(), ThisTransform(), ThisAnimator(), ThisRectTransform(), and the
// pointer streams of eng::ui::PointerEvents (OnEnter, OnExit, OnDown, OnUp, OnClick).
#include "engine/ui/pointer_events.h"
#include "gui/scene_object_lookups.h"

// Global, beside BaseSceneObject. It has no behaviour of its own.
class TriggerSceneObject : public SceneObjectLookups<eng::ui::PointerEvents> {
public:
    // Nothing to copy: the caches fill themselves and subscriptions belong to the original.
    void CopyFrom(const TriggerSceneObject&) {}
};
