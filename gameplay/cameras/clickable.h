#pragma once
// Clickable: a pointer click on its object in the world becomes an execution of OnClick.
// API: OnClick (ReactiveCommand<>), executed once per click.
// A click is a press and a release over the same object that no UI element took
// (eng::physics::WorldPointer); the object, or a child, needs a collider for the ray to hit.
#include "engine/physics/world_click_handler.h"
#include "engine/rx/reactive_command.h"

namespace Nimbrel::HyperCasualTemplate {

class Clickable : public eng::physics::WorldClickHandler {
public:
    // Made with the behaviour, so subscribers may bind before it is enabled; a copy gets its own.
    eng::rx::ReactiveCommand<> OnClick;

    // Nothing to copy: subscriptions belong to the original.
    void CopyFrom(const Clickable&) {}

    void OnWorldPointerClick(const eng::physics::WorldPointerEventData& data) override;
};

}  // namespace Nimbrel::HyperCasualTemplate
