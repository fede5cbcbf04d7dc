#pragma once
// LookAtCamera: turns its object (an overhead bar) to face the way the main camera looks,
// so a world canvas is seen square on wherever it stands.
#include "engine/component.h"

namespace Nimbrel::HyperCasualTemplate {

class LookAtCamera : public eng::Behaviour {
public:
    void CopyFrom(const LookAtCamera&) {}

protected:
    // After the updates: the camera rig has moved and turned for this frame by then.
    // World rotation = the rotation looking along the main camera's forward, world up
    // kept up; nothing without a main camera.
    void LateUpdate() override;
};

}  // namespace Nimbrel::HyperCasualTemplate
