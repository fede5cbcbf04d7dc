/*
 * Wraps one Bullet body around a compound shape built from the object's colliders. Settings live
 * in plain fields; mass, damping and velocity go to Bullet at once, while Changed marks the body
 * for the world to bring up to date. Rebuild gathers the colliders, finds their centre and ends in
 * ApplyMass, which turns the fields into Bullet's mass, inertia and flags. Bullet's origin is the
 * centre of mass, not the object's position, so code crossing between the two must apply
 * _centerOfMass.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/engine.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/explosion.h"
#include "engine/physics/physics_world.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace eng::physics {
namespace {
float Checked(float value, float low, float high, const char* what) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(value >= low && value <= high)) {
        throw std::invalid_argument(std::string(what) + " " + std::to_string(value) + " must lie between " +
                                    std::to_string(low) + " and " + std::to_string(high));
    }
    return value;
}
}  // namespace

Rigidbody::Rigidbody()
    : _shape(std::make_unique<btCompoundShape>()), _motion(std::make_unique<btDefaultMotionState>()) {
    btRigidBody::btRigidBodyConstructionInfo info(_mass, _motion.get(), _shape.get());
    _body = std::make_unique<btRigidBody>(info);
    _body->setDamping(_drag, _angularDrag);
}

// Disabling (which the engine does before destroying) has taken the body out of its world.
Rigidbody::~Rigidbody() {
    // Partners hold bare pointers to this body, in Bullet's list and in _ignored, so both are
    // cleared before _body is freed.
    for (Rigidbody* other : _ignored) {
        other->_body->setIgnoreCollisionCheck(_body.get(), false);
        std::erase(other->_ignored, this);
    }
}

void Rigidbody::IgnoreCollision(Rigidbody& other) {
    if (&other == this || std::find(_ignored.begin(), _ignored.end(), &other) != _ignored.end()) return;
    _body->setIgnoreCollisionCheck(other._body.get(), true);
    other._body->setIgnoreCollisionCheck(_body.get(), true);
    _ignored.push_back(&other);
    other._ignored.push_back(this);
}

void Rigidbody::SetMass(float mass) {
    // Bullet takes mass 0 as a static body, so it is refused here; NaN fails the test as well.
    if (!(mass > 0)) throw std::invalid_argument("mass " + std::to_string(mass) + " must be above 0 kilograms");
    _mass = mass;
    ApplyMass();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    ApplyMass();
    Changed();  // its collision group changes: it joins the world again
}

void Rigidbody::SetUseGravity(bool use) {
    if (_useGravity == use) return;
    _useGravity = use;
    Changed();
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (_detectCollisions == detect) return;
    _detectCollisions = detect;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    _drag = Checked(drag, 0, 1, "drag");
    _body->setDamping(_drag, _angularDrag);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = Checked(drag, 0, 1, "angular drag");
    _body->setDamping(_drag, _angularDrag);
}

glm::vec3 Rigidbody::Velocity() const { return ToGlm(_body->getLinearVelocity()); }
void Rigidbody::SetVelocity(glm::vec3 velocity) {
    _body->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, so it is woken, or the new velocity would lie unused.
    _body->activate(true);
}
glm::vec3 Rigidbody::AngularVelocity() const { return ToGlm(_body->getAngularVelocity()); }
void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    _body->setAngularVelocity(ToBt(velocity));
    _body->activate(true);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    // In a world, Bullet's origin is the centre itself. Outside one it is worked out from the
    // object; _centerOfMass already includes the scale, so only the rotation is applied.
    if (_world != nullptr) return ToGlm(_body->getWorldTransform().getOrigin());
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * _centerOfMass;
}

bool Rigidbody::IsSleeping() const { return _body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (_isKinematic) return;
    _body->setLinearVelocity({0, 0, 0});
    _body->setAngularVelocity({0, 0, 0});
    _body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_isKinematic) return;
    _body->forceActivationState(ACTIVE_TAG);
    _body->activate(true);
}

void Rigidbody::AddForce(glm::vec3 force) {
    _body->applyCentralForce(ToBt(force));
    _body->activate(true);
}

void Rigidbody::AddImpulse(glm::vec3 impulse) {
    _body->applyCentralImpulse(ToBt(impulse));
    _body->activate(true);
}

void Rigidbody::AddImpulseAtPosition(glm::vec3 impulse, glm::vec3 at) {
    // Bullet wants the offset from the centre of mass, in world axes: `at` x = 3 with the centre
    // at x = 1 gives an arm of 2. An impulse that does not point along the arm adds spin too.
    _body->applyImpulse(ToBt(impulse), ToBt(at) - _body->getWorldTransform().getOrigin());
    _body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier) {
    if (!(radius > 0)) throw std::invalid_argument("explosion radius " + std::to_string(radius) + " must be above 0");
    if (_isKinematic) return;
    const glm::vec3 center = WorldCenterOfMass();
    // Nearest points are sought from the lowered blast point: position y = 1 with a modifier of 2
    // searches from y = -1. ExplosionImpulse still gets the original position and the modifier.
    const glm::vec3 blast = position - glm::vec3(0, upwardsModifier, 0);
    // The body's nearest point to the blast: over all its colliders, its centre when it has none.
    glm::vec3 closest = center;
    float best = -1;
    for (Collider* collider : GameObject().GetComponents<Collider>()) {
        if (collider->AttachedRigidbody() != this) continue;
        const glm::vec3 p = collider->ClosestPoint(blast);
        const float d = glm::length(p - blast);
        if (best < 0 || d < best) {
            best = d;
            closest = p;
        }
    }
    if (auto push = ExplosionImpulse(force, position, radius, upwardsModifier, center, closest)) {
        AddImpulseAtPosition(push->impulse, push->point);
    }
}

void Rigidbody::CopyFrom(const Rigidbody& other) {
    _mass = other._mass;
    _isKinematic = other._isKinematic;
    _useGravity = other._useGravity;
    _detectCollisions = other._detectCollisions;
    _drag = other._drag;
    _angularDrag = other._angularDrag;
    _body->setDamping(_drag, _angularDrag);
    ApplyMass();
    Changed();
}

void Rigidbody::OnEnable() {
    EnabledList::OnEnable();
    Changed();
    PhysicsWorld::For(Engine::Current());  // so the engine steps a world from now on
}

void Rigidbody::OnDisable() {
    PhysicsWorld::NoteChange();  // its colliders stand alone now
    if (_world != nullptr) _world->Remove(*this);
    EnabledList::OnDisable();
}

void Rigidbody::Changed() {
    _dirty = true;
    PhysicsWorld::NoteChange();
}

void Rigidbody::Rebuild() {
    while (_shape->getNumChildShapes() > 0) _shape->removeChildShapeByIndex(_shape->getNumChildShapes() - 1);
    // The compound holds bare pointers to these shapes, so its children are removed before the
    // shapes are freed.
    _parts.clear();
    _partColliders.clear();
    const glm::vec3 scale = GetTransform().LossyScale();
    std::vector<Collider*> colliders;
    glm::vec3 sum{0};
    for (Collider* c : GameObject().GetComponents<Collider>()) {
        if (c->IsActiveAndEnabled() && c->AttachedRigidbody() == this) {
            colliders.push_back(c);
            sum += c->Center() * scale;
        }
    }
    // With scale 2 and centres at x = 1 and x = 3, the sum is 2 + 6 = 8 and the centre 4; the
    // children then sit at -2 and +2 around Bullet's origin.
    _centerOfMass = colliders.empty() ? glm::vec3(0) : sum / static_cast<float>(colliders.size());
    for (Collider* c : colliders) {
        _parts.push_back(c->MakeShape(scale));
        _shape->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->Center() * scale - _centerOfMass)),
                              _parts.back().get());
        // Pushed in step with addChildShape, so a child index finds its collider here.
        _partColliders.push_back(c);
    }
    _body->setCollisionShape(_shape.get());
    ApplyMass();
}

void Rigidbody::ApplyMass() {
    // Bullet moves no kinematic body itself: it gets no mass, and never sleeps.
    int flags = _body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (_isKinematic) {
        _body->setMassProps(0, {0, 0, 0});
        // A mass of 0 makes setMassProps add Bullet's static flag; writing back the flags read
        // beforehand leaves the body kinematic, not static.
        _body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        _body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // With no shapes the inertia stays 0, which Bullet treats as a body that cannot be spun.
        if (_shape->getNumChildShapes() > 0) _shape->calculateLocalInertia(_mass, inertia);
        _body->setMassProps(_mass, inertia);
        _body->setCollisionFlags(flags);
        // Only the force call can leave DISABLE_DEACTIVATION; plain activate would keep it, and a
        // body once kinematic would never sleep.
        if (_body->getActivationState() == DISABLE_DEACTIVATION) _body->forceActivationState(ACTIVE_TAG);
        _body->activate(true);
    }
    _body->updateInertiaTensor();
}

// Undoes the centre offset: centre x = 5 and offset x = 2, unrotated, put the object at x = 3.
glm::vec3 Rigidbody::ObjectPosition(glm::vec3 centerOfMass, glm::quat rotation) const {
    return centerOfMass - rotation * _centerOfMass;
}

}  // namespace eng::physics
