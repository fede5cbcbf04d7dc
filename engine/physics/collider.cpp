/*
 * Turns collider sizes into Bullet shapes, answers nearest-point questions and reports changes to
 * the physics world. Setters check a value, store it and call Changed, which takes the collider's
 * own object out of the world and tells the body it belongs to. Enabling and disabling pass on the
 * same news. Each shape supplies MakeShape for the world's scale and ClosestPointToCenter in
 * unscaled object space, around which the base wraps the centre offset and the transform.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace eng::physics {
namespace {
void RequirePositive(float value, const char* what) {
    // Written as a negated test so that NaN is refused as well.
    if (!(value > 0)) throw std::invalid_argument(std::string(what) + " " + std::to_string(value) + " must be above 0");
}
// A round shape's radius under scale: the largest scale across it.
float Across(glm::vec3 scale, int axis) {
    float across = 0;
    for (int i = 0; i < 3; ++i) {
        // Skips the shape's own axis and ignores mirroring: scale (1, -3, 2) gives 2 for axis 1,
        // and 3 for axis -1, which matches no axis and so skips none.
        if (i != axis) across = std::max(across, std::abs(scale[i]));
    }
    return across;
}
// `p` when within `radius` of `from`, else the point at `radius` towards `p`.
glm::vec3 WithinRadius(glm::vec3 p, glm::vec3 from, float radius) {
    const glm::vec3 d = p - from;
    const float length = glm::length(d);
    // The division happens only when length exceeds the radius, so it cannot be by zero. For
    // radius 1 around the origin, (4, 0, 0) becomes (1, 0, 0).
    return length <= radius ? p : from + d * (radius / length);
}
}  // namespace

// Constructor and destructor stand here because the header only declares the Bullet types that the
// unique_ptr members delete.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetCenter(glm::vec3 center) {
    _center = center;
    Changed();
}

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    // The flag is already set, so for a new trigger AttachedRigidbody returns null and Changed
    // does not reach the body; the body is therefore looked up directly afterwards.
    Changed();
    // It may have been part of a body, which now loses it.
    if (auto* body = GetComponent<Rigidbody>()) body->Changed();
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (_isTrigger) return nullptr;
    auto* body = GetComponent<Rigidbody>();
    // A disabled body does not count, which leaves its colliders static.
    return body != nullptr && body->IsActiveAndEnabled() ? body : nullptr;
}

glm::vec3 Collider::ClosestPoint(glm::vec3 p) const {
    const Transform& t = GetTransform();
    // Shapes are worked out around the origin, so the centre is taken off after going to object
    // space and put back before returning to the world.
    const glm::vec3 local = glm::vec3(t.WorldToLocal() * glm::vec4(p, 1)) - _center;
    return glm::vec3(t.LocalToWorld() * glm::vec4(ClosestPointToCenter(local) + _center, 1));
}

void Collider::CopyFrom(const Collider& other) {
    _center = other._center;
    _isTrigger = other._isTrigger;
    Changed();
}

void Collider::Changed() {
    PhysicsWorld::NoteChange();
    if (_world != nullptr) _world->Remove(*this);  // made again, as it is now, before the next step
    if (Rigidbody* body = AttachedRigidbody()) body->Changed();
}

void Collider::OnEnable() {
    EnabledList::OnEnable();
    PhysicsWorld::NoteChange();
    if (Rigidbody* body = AttachedRigidbody()) body->Changed();
    PhysicsWorld::For(Engine::Current());
}

void Collider::OnDisable() {
    PhysicsWorld::NoteChange();
    if (_world != nullptr) _world->Remove(*this);
    EnabledList::OnDisable();
    // Looks the body up directly, since AttachedRigidbody would pass over one that is itself
    // disabled.
    if (auto* body = GetComponent<Rigidbody>()) body->Changed();
}

void BoxCollider::SetSize(glm::vec3 size) {
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) throw std::invalid_argument("every side of a box collider must be above 0");
    _size = size;
    Changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(glm::vec3 scale) const {
    // Bullet's box takes half sides, and abs keeps them positive under mirroring: size (2, 1, 1)
    // at scale (-3, 1, 1) gives (3, 0.5, 0.5).
    return std::make_unique<btBoxShape>(ToBt(glm::abs(_size * scale) * 0.5f));
}

glm::vec3 BoxCollider::ClosestPointToCenter(glm::vec3 p) const { return glm::clamp(p, -_size * 0.5f, _size * 0.5f); }

void BoxCollider::CopyFrom(const BoxCollider& other) {
    Collider::CopyFrom(other);
    // Needs no check of its own: the other collider's size is the default or has passed SetSize.
    _size = other._size;
}

void SphereCollider::SetRadius(float radius) {
    RequirePositive(radius, "sphere collider radius");
    _radius = radius;
    Changed();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(glm::vec3 scale) const {
    // A ball has no axis to leave out, so -1 takes the largest of all three scales.
    return std::make_unique<btSphereShape>(_radius * Across(scale, -1));
}

glm::vec3 SphereCollider::ClosestPointToCenter(glm::vec3 p) const { return WithinRadius(p, glm::vec3(0), _radius); }

void SphereCollider::CopyFrom(const SphereCollider& other) {
    Collider::CopyFrom(other);
    _radius = other._radius;
}

void CapsuleCollider::SetRadius(float radius) {
    RequirePositive(radius, "capsule collider radius");
    _radius = radius;
    Changed();
}

void CapsuleCollider::SetHeight(float height) {
    if (!(height >= 0)) throw std::invalid_argument("capsule collider height " + std::to_string(height) + " must not be below 0");
    _height = height;
    Changed();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        throw std::invalid_argument("capsule collider direction " + std::to_string(axis) + " must be 0 (x), 1 (y) or 2 (z)");
    }
    _direction = axis;
    Changed();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(glm::vec3 scale) const {
    // Radius 0.5 and height 2 along y at scale (1, 2, 1) keep radius 0.5, and the straight part is
    // 4 - 1 = 3. Where the caps use up the whole height it is 0, a ball.
    const float radius = _radius * Across(scale, _direction);
    // Bullet's capsule height is the straight part between the two caps' centres.
    const float straight = std::max(0.0f, _height * std::abs(scale[_direction]) - 2 * radius);
    // Bullet has a separate class for each axis; the default is y, as SetDirection lets through
    // only 0 to 2.
    switch (_direction) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
        default: return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

glm::vec3 CapsuleCollider::ClosestPointToCenter(glm::vec3 p) const {
    // Half the distance between the cap centres. With radius 0.5 and height 2 it is 0.5, so for p
    // = (3, 0.2, 0) along y the nearest axis point is (0, 0.2, 0) and the result (0.5, 0.2, 0).
    const float half = std::max(0.0f, _height / 2 - _radius);
    glm::vec3 axisPoint(0);
    axisPoint[_direction] = std::clamp(p[_direction], -half, half);
    return WithinRadius(p, axisPoint, _radius);
}

void CapsuleCollider::CopyFrom(const CapsuleCollider& other) {
    Collider::CopyFrom(other);
    _radius = other._radius;
    _height = other._height;
    _direction = other._direction;
}

}  // namespace eng::physics
