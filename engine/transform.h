#pragma once
// Position, rotation and scale of a scene object relative to its parent.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eng {

class SceneObject;

// Euler angles in degrees (x pitch, y yaw, z roll) applied roll first, then pitch, then
// yaw, so yaw always turns about the world's up axis. Results are in [0, 360).
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat rotation);

// Where a scene object is: local position, rotation (a unit quaternion) and scale relative
// to its parent, and the world values through the parent chain. +z is forward, +y up,
// +x right (left-handed, as the content is authored).
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 p) { _localPosition = p; }
    glm::quat LocalRotation() const { return _localRotation; }
    // Stored normalized, so accumulated small rotations never skew the object.
    void SetLocalRotation(glm::quat q) { _localRotation = glm::normalize(q); }
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 s) { _localScale = s; }

    // World space, through the parent chain.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    // World scale, per axis (exact unless a parent is rotated and unevenly scaled).
    glm::vec3 LossyScale() const;

    // Euler angles in degrees, world and local (order and range above).
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

    // Turns so that Forward points at `target` (world), keeping `up` as close as possible;
    // looking straight along `up` keeps the current heading. At its own position: no change.
    void LookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});

    // Matrices between this object's space and the world.
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;

    SceneObject& Owner() const { return _owner; }

private:
    const Transform* ParentTransform() const;
    SceneObject& _owner;
    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1};
};

}  // namespace eng
