#include "engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene_object.h"

namespace eng {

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

glm::vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(glm::quat(glm::radians(degrees))); }
glm::vec3 Transform::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(_localRotation)); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(glm::quat(glm::radians(degrees))); }

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    glm::vec3 dir = target - Position();
    if (glm::length(dir) < 1e-6f) return;  // looking at itself: keep the current rotation
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

}  // namespace eng
