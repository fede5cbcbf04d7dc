/*
 * Converts between world, camera and screen coordinates for a perspective camera, and orders the
 * enabled cameras. The point and ray conversions use the same field of view and aspect and undo
 * each other for a point in front of the camera. Enabling a camera stamps it with a rising number,
 * which settles the order of equal depths.
 */
#include "engine/world/camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene_object.h"
#include "engine/transform.h"

namespace eng::world {
namespace {
float AspectOf(render::Size screen) {
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
}
}  // namespace

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
    if (!(degrees > 0 && degrees < 180)) {
        throw std::invalid_argument("field of view " + std::to_string(degrees) + " must lie between 0 and 180 degrees");
    }
    _fieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!(nearPlane > 0 && nearPlane < farPlane)) {
        throw std::invalid_argument("clip planes " + std::to_string(nearPlane) + "…" + std::to_string(farPlane) +
                                    " must satisfy 0 < near < far");
    }
    _near = nearPlane;
    _far = farPlane;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Scale is left out, so distances in camera space stay in world units however the object is
    // scaled.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_ZO(glm::radians(_fieldOfView), aspect, _near, _far);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, render::Size screen) const {
    const glm::vec3 v = glm::vec3(WorldToCameraMatrix() * glm::vec4(world, 1));
    const float tanHalf = std::tan(glm::radians(_fieldOfView) / 2);
    const float aspect = AspectOf(screen);
    // At the camera itself there is no direction: report the centre rather than divide by zero.
    const float z = v.z != 0 ? v.z : 1e-6f;
    // With a 90 degree field (tanHalf 1) and a 200×100 screen, the camera-space point (1, 0.5, 2)
    // gives 0.25 on both axes, which is pixel (125, 37.5).
    const float ndcX = v.x / (z * tanHalf * aspect);
    const float ndcY = v.y / (z * tanHalf);
    return {(ndcX + 1) * 0.5f * static_cast<float>(screen.width), (1 - ndcY) * 0.5f * static_cast<float>(screen.height),
            v.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 point, render::Size screen) const {
    const float tanHalf = std::tan(glm::radians(_fieldOfView) / 2);
    const float w = static_cast<float>(std::max(screen.width, 1));
    const float h = static_cast<float>(std::max(screen.height, 1));
    const float ndcX = 2 * point.x / w - 1;
    const float ndcY = 1 - 2 * point.y / h;
    // The reverse of WorldToScreenPoint: pixel (125, 37.5) in a 200×100 screen at 90 degrees gives
    // (0.5, 0.25, 1).
    const glm::vec3 view(ndcX * tanHalf * AspectOf(screen), ndcY * tanHalf, 1);
    const Transform& t = GetTransform();
    const glm::quat rotation = t.Rotation();
    // Since z is 1 in `view`, multiplying by the near distance puts the origin exactly on the near
    // plane; normalizing first would put it short of that plane away from the centre.
    return {t.Position() + rotation * (view * _near), glm::normalize(rotation * view)};
}

const std::vector<Camera*>& Camera::AllCameras() {
    // Sorted when asked, since depths may change at any time; the kept vector's room is
    // reused, so a frame allocates nothing.
    static std::vector<Camera*> cameras;
    cameras.assign(Items().begin(), Items().end());
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // Stamps differ between enabled cameras, so the order is fully settled and the sort need
        // not be stable.
        return a->_depth != b->_depth ? a->_depth < b->_depth : a->_enabledAt < b->_enabledAt;
    });
    return cameras;
}

Camera* Camera::Main() {
    Camera* main = nullptr;
    for (Camera* c : Items()) {
        // The strict comparison keeps the camera enabled first when depths are equal.
        if (c->GameObject().Tag() == kMainCameraTag && (main == nullptr || c->_depth < main->_depth)) main = c;
    }
    return main;
}

void Camera::CopyFrom(const Camera& other) {
    _fieldOfView = other._fieldOfView;
    _near = other._near;
    _far = other._far;
    _depth = other._depth;
    _clearFlags = other._clearFlags;
    _background = other._background;
}

void Camera::OnEnable() {
    static std::uint64_t enables = 0;
    // Stamped before the camera joins the list. Enabling it again gives a new stamp, which moves
    // it behind others of its depth.
    _enabledAt = ++enables;
    EnabledList::OnEnable();
}


}  // namespace eng::world
