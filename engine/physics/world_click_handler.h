#pragma once
// The base of components that react to taps on their object in the world.
#include "engine/component.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/pointer_event_data.h"

namespace eng::physics {

// A tap in the world: the pointer as the UI would see it, and where its ray met the collider.
struct WorldPointerEventData {
    ui::PointerEventData pointer;
    RaycastHit hit;
};

// WorldPointer casts a ray from the main camera through a press that no UI graphic
// took, and hands the events to every enabled WorldClickHandler on the nearest object
// at or above the collider hit that has one:
//   down   when the pointer goes down there,
//   click  when it is released over that same object.
class WorldClickHandler : public Behaviour {
public:
    virtual void OnWorldPointerDown(const WorldPointerEventData&) {}
    virtual void OnWorldPointerClick(const WorldPointerEventData&) {}
};

}  // namespace eng::physics
