/*
 * Turns its object along the main camera's forward direction, not towards the camera's position,
 * so bars across the view stay parallel.
 */
#include "gameplay/cameras/look_at_camera.h"

#include "engine/transform.h"
#include "engine/world/camera.h"

namespace Nimbrel::HyperCasualTemplate {

void LookAtCamera::LateUpdate() {
    const eng::world::Camera* camera = eng::world::Camera::Main();
    if (camera == nullptr) return;
    eng::Transform& t = GetTransform();
    t.LookAt(t.Position() + camera->GetTransform().Forward());
}

}  // namespace Nimbrel::HyperCasualTemplate
