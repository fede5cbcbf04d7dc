#include "engine/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene_object.h"

namespace eng {
namespace {

// Angles in [0, 360), the way content and tools write them.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

glm::quat EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Roll about the object's forward first, then pitch about its right, then yaw about world up.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(glm::quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[column][row]. For R = Ry * Rx * Rz, row 1 column 2 is -sin(x).
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

const Transform* Transform::ParentTransform() const {
    auto* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1), _localScale);
    auto* parent = ParentTransform();
    return parent ? parent->LocalToWorld() * local : local;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::Position() const {
    auto* parent = ParentTransform();
    return parent ? glm::vec3(parent->LocalToWorld() * glm::vec4(_localPosition, 1)) : _localPosition;
}

void Transform::SetPosition(glm::vec3 world) {
    auto* parent = ParentTransform();
    _localPosition = parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(world, 1)) : world;
}

glm::quat Transform::Rotation() const {
    auto* parent = ParentTransform();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(glm::quat world) {
    auto* parent = ParentTransform();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const {
    auto* parent = ParentTransform();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    glm::vec3 dir = target - Position();
    if (glm::length(dir) < 1e-6f) return;  // looking at itself: keep the current rotation
    dir = glm::normalize(dir);
    // Looking along `up` leaves no way to tell right from left; keep the current heading instead.
    for (glm::vec3 hint : {up, Forward(), Up(), glm::vec3(1, 0, 0)}) {
        if (glm::length(hint) > 1e-6f && glm::length(glm::cross(glm::normalize(hint), dir)) > 1e-4f) {
            SetRotation(glm::quatLookAtLH(dir, glm::normalize(hint)));
            return;
        }
    }
}

}  // namespace eng
