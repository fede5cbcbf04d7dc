/*
 * Mirrors the enabled rigidbodies, colliders and character joints in a Bullet world and carries
 * poses both ways between it and the scene. A step runs Sync, which brings Bullet's objects in
 * line with the components, then BeforeStep, which hands object poses to Bullet, then the
 * simulation, then AfterStep, which writes the poses of dynamic bodies back. Casts run Sync too,
 * so a component enabled since the last step can be met. A component's _world tells which world
 * holds it; null means it has yet to be added. Joints refer to two Bullet bodies, so they go in
 * after them and come out before them.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/engine.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace eng::physics {
namespace {
// Which component a Bullet object stands for (its user index; the pointer is the component).
enum Owner : int { kBodyOwner = 1, kColliderOwner = 2 };

Component* OwnerOf(const btCollisionObject& object) { return static_cast<Component*>(object.getUserPointer()); }

// The nearest hit, on the layers asked for, remembering which part of a body it was.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), layerMask(mask) {}
    // Bullet's own group and mask test runs first, then the layer test. An object without an owner
    // counts as layer 0.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Component* owner = OwnerOf(*object);
        const int layer = owner != nullptr ? owner->GameObject().Layer() : 0;
        // The range test comes before the shift, because shifting a 32-bit value by 32 or more, or
        // by a negative count, is undefined. Layer 3 gives the bit 8, so a mask of 8 or 12 lets it
        // through and a mask of 4 does not.
        return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // A body's compound shape reports the child hit as its triangle index.
        part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    std::uint32_t layerMask;
    int part = -1;
};

// The first touch of a moving shape, passing through triggers and the mover itself.
struct SolidSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SolidSweepCallback(const btVector3& from, const btVector3& to, const Collider* skip, std::uint32_t mask)
        : ClosestConvexResultCallback(from, to), ignore(skip), layerMask(mask) {}
    // Runs before the sweep tests an object, so what is refused here cannot hide something solid
    // behind it. Unlike the ray callback, it refuses an object without an owner.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Component* owner = OwnerOf(*object);
        if (owner == nullptr || owner == ignore) return false;
        // The user index has to be checked before the cast: for a body the pointer is a Rigidbody,
        // not a Collider.
        if (object->getUserIndex() == kColliderOwner && static_cast<const Collider*>(owner)->IsTrigger()) return false;
        const int layer = owner->GameObject().Layer();
        return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
    }
    // Bullet reports a hit only when it is nearer than the closest so far, so `part` stays in step
    // with the hit that the base class keeps. It is -1 when the shape met has no child parts.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const Collider* ignore;
    int part = -1;
    std::uint32_t layerMask;
};

// Counts the ancestors: 0 for a root, 1 for its child, 2 for a grandchild. AfterStep sorts by it
// to write parents before children.
int DepthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) ++depth;
    return depth;
}
}  // namespace

// The order of the members matters: the dispatcher points at the configuration, and the world
// points at the four above it. Members are destroyed in reverse, so the world goes while what it
// points at still exists.
struct PhysicsWorld::Parts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine), _parts(std::make_unique<Parts>()) {
    _parts->world.setGravity({0, -9.81f, 0});
}

// Components can outlive the world, so each one it holds is taken out and its _world cleared while
// _parts still exists. Joints go first because their constraints refer to the bodies.
PhysicsWorld::~PhysicsWorld() {
    for (CharacterJoint* joint : CharacterJoint::Enabled()) {
        if (joint->_world == this) Remove(*joint);
    }
    for (Rigidbody* body : Rigidbody::Enabled()) {
        if (body->_world == this) Remove(*body);
    }
    for (Collider* collider : Collider::Enabled()) {
        if (collider->_world == this) Remove(*collider);
    }
}

PhysicsWorld& PhysicsWorld::For(Engine& engine) {
    // Matched by the engine's address, so several engines can each have a world of their own.
    if (PhysicsWorld* world =
            CurrentInstance<PhysicsWorld>::TryFind([&](PhysicsWorld& w) { return &w._engine == &engine; })) {
        return *world;
    }
    // The engine's hook owns the world, so it goes with the engine (after the engine's
    // objects, whose bodies leave it as they are destroyed).
    auto world = std::make_shared<PhysicsWorld>(engine);
    engine.SetPhysicsHook([world](double seconds) { world->Step(seconds); });
    return *world;
}

PhysicsWorld& PhysicsWorld::Current() { return For(Engine::Current()); }

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(_parts->world.getGravity()); }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    _parts->world.setGravity(ToBt(gravity));
    // Bodies keep the gravity they were given when added: give them the new one.
    for (Rigidbody* body : Rigidbody::Enabled()) {
        if (body->_world == this) body->Changed();
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() { return _parts->world; }

void PhysicsWorld::Step(double seconds) {
    Sync();
    BeforeStep();
    // No substeps: the engine's fixed step is the only step.
    _parts->world.stepSimulation(static_cast<btScalar>(seconds), 0);
    AfterStep();
    ++_steps;
}

// Changes() is one counter for all worlds, so a change elsewhere also causes a pass here; the
// loops then skip bodies and colliders that another world holds. _synced starts at the largest
// value, which makes the first call do a full pass.
void PhysicsWorld::Sync() {
    if (_synced == Changes()) return;
    // Stored before the loops, so a change noted while they run is still seen as new by the next
    // call.
    _synced = Changes();
    for (Rigidbody* body : Rigidbody::Enabled()) {
        if (body->_world != nullptr && body->_world != this) continue;
        // A dirty body is taken out and added afresh. That also takes down its joints, which the
        // last loop makes again.
        if (body->_world == nullptr || body->_dirty) AddBody(*body);
    }
    for (Collider* collider : Collider::Enabled()) {
        if (collider->_world != nullptr && collider->_world != this) continue;
        const bool standsAlone = collider->AttachedRigidbody() == nullptr;
        // A collider that has come under a body gives up its static object here, and one that has
        // lost its body gets one below. Otherwise the same collider could stand in the world
        // twice.
        if (!standsAlone && collider->_world != nullptr) Remove(*collider);
        if (standsAlone && collider->_world == nullptr) AddStatic(*collider);
    }
    for (CharacterJoint* joint : CharacterJoint::Enabled()) {
        if (joint->_world == nullptr) AddJoint(*joint);
    }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    // The old Bullet body and the joints on it must leave the world before Rebuild works on the
    // body.
    if (body._world == this) Remove(body);
    body.Rebuild();
    const Transform& t = body.GetTransform();
    const glm::quat rotation = t.Rotation();
    // Bullet places a body by its centre of mass, not by the object's pivot. An unrotated object
    // at (0, 1, 0) with its centre of mass at (0, 0.5, 0) gets the pose origin (0, 1.5, 0).
    const btTransform pose = ToBt(t.Position() + rotation * body._centerOfMass, rotation);
    btRigidBody& b = *body._body;
    b.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between its interpolation
    // pose and its motion state. With all three poses equal, being added does not count as a move.
    b.setInterpolationWorldTransform(pose);
    body._motion->setWorldTransform(pose);
    b.setUserPointer(&body);
    b.setUserIndex(kBodyOwner);
    int group = body._isKinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
    // The exclusive-or clears bits that AllFilter has set, so a kinematic body makes no contacts
    // with static colliders or other kinematic bodies.
    int mask = body._isKinematic
                   ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::KinematicFilter ^ btBroadphaseProxy::StaticFilter
                   : btBroadphaseProxy::AllFilter;
    // With group and mask both 0 the body passes no filter test, so it has no contacts and rays
    // and shape casts miss it too.
    if (!body._detectCollisions) group = mask = 0;
    _parts->world.addRigidBody(&b, group, mask);
    // Must follow addRigidBody, which gives a dynamic body the world's gravity and would overwrite
    // an earlier zero.
    if (!body._useGravity) b.setGravity({0, 0, 0});
    body._world = this;
    body._dirty = false;
    // There is no written pose to compare with yet, so BeforeStep leaves a dynamic body's pose
    // alone until AfterStep has stored one.
    body._written = false;
    body._depth = DepthOf(body.GameObject());
    _writeOrder.clear();  // sorted again before the next write-back
}

void PhysicsWorld::AddStatic(Collider& collider) {
    const Transform& t = collider.GetTransform();
    collider._shape = collider.MakeShape(t.LossyScale());
    collider._object = std::make_unique<btCollisionObject>();
    collider._object->setCollisionShape(collider._shape.get());
    collider._object->setUserPointer(&collider);
    collider._object->setUserIndex(kColliderOwner);
    // Bullet still finds overlaps with a trigger but does not push anything out of it.
    if (collider._isTrigger) collider._object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    const glm::quat rotation = t.Rotation();
    // The centre is in the object's space, so it is scaled and then turned: a centre of (0, 1, 0)
    // at scale 2 without rotation lies 2 above the object's position.
    collider._object->setWorldTransform(ToBt(t.Position() + rotation * (collider._center * t.LossyScale()), rotation));
    _parts->world.addCollisionObject(collider._object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    collider._world = this;
}

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
    auto* own = joint.GetComponent<Rigidbody>();
    Rigidbody* other = joint.ConnectedBody();
    // The joint's _world stays null here, so a later pass of Sync tries again once both bodies are
    // in this world.
    if (own == nullptr || other == nullptr || own->_world != this || other->_world != this) return;
    btRigidBody& a = *own->_body;
    btRigidBody& b = *other->_body;
    // The frames are worked out once and kept. A joint made again after a body was rebuilt thus
    // keeps its first neutral pose, instead of measuring its limits from however the bodies are
    // bent now.
    if (!joint._framesSet) {
        // The joint's frame in the world now: at the anchor, its x along the twist axis.
        const Transform& t = joint.GetTransform();
        const glm::vec3 anchor = glm::vec3(t.LocalToWorld() * glm::vec4(joint._anchor, 1));
        const btVector3 axis = ToBt(glm::normalize(t.Rotation() * joint._axis));
        // The helper axis must not be nearly parallel to the twist axis, or the cross product
        // would be close to zero and could not be normalised. A twist axis of (0, 1, 0) takes the
        // second branch and gives (0, 0, -1), and the third axis becomes (-1, 0, 0).
        btVector3 second = btFabs(axis.y()) < 0.9f ? axis.cross({0, 1, 0}) : axis.cross({1, 0, 0});
        second.normalize();
        const btVector3 third = axis.cross(second);
        // The constructor takes its values row by row, so the three axes end up as the columns of
        // the matrix.
        const btMatrix3x3 basis(axis.x(), second.x(), third.x(), axis.y(), second.y(), third.y(), axis.z(), second.z(),
                                third.z());
        const btTransform frame(basis, ToBt(anchor));
        // The same world frame is expressed in the space of each body, whose origin is its centre
        // of mass. The two frames coincide in the present pose, which makes it the pose of zero
        // swing and twist.
        const btTransform inA = a.getWorldTransform().inverse() * frame;
        const btTransform inB = b.getWorldTransform().inverse() * frame;
        joint._framePositionA = ToGlm(inA.getOrigin());
        joint._frameRotationA = ToGlm(inA.getRotation());
        joint._framePositionB = ToGlm(inB.getOrigin());
        joint._frameRotationB = ToGlm(inB.getRotation());
        joint._framesSet = true;
    }
    joint._constraint = std::make_unique<btConeTwistConstraint>(
        a, b, ToBt(joint._framePositionA, joint._frameRotationA), ToBt(joint._framePositionB, joint._frameRotationB));
    const auto rad = [](float degrees) { return static_cast<btScalar>(glm::radians(degrees)); };
    // Bullet's twist span is about the frame's x; its first swing span about z, the second about y.
    joint._constraint->setLimit(rad(joint._swing2), rad(joint._swing1), rad(joint._twist));
    // The flag turns off collisions between the two joined bodies.
    _parts->world.addConstraint(joint._constraint.get(), true);
    joint._world = this;
    // Remembers the body the constraint was really made with, so RemoveJointsOf finds it even if
    // the joint is given another connected body later.
    joint._madeWith = other;
}

void PhysicsWorld::Remove(CharacterJoint& joint) {
    if (joint._world != this) return;
    _parts->world.removeConstraint(joint._constraint.get());
    joint._constraint.reset();
    joint._world = nullptr;
    joint._madeWith = nullptr;
}

void PhysicsWorld::RemoveJointsOf(const Rigidbody& body) {
    for (CharacterJoint* joint : CharacterJoint::Enabled()) {
        if (joint->_world == this && (joint->_madeWith == &body || joint->GetComponent<Rigidbody>() == &body))
            Remove(*joint);
    }
}

// The joints go first because their constraints refer to this Bullet body. Clearing _writeOrder
// leaves no pointer to a body that may be about to be destroyed.
void PhysicsWorld::Remove(Rigidbody& body) {
    if (body._world != this) return;
    RemoveJointsOf(body);
    _parts->world.removeRigidBody(body._body.get());
    body._world = nullptr;
    _writeOrder.clear();
}

// The object leaves the world before it is destroyed, and is destroyed before the shape it points
// at. A collider this world does not hold is left alone, so a second call does nothing.
void PhysicsWorld::Remove(Collider& collider) {
    if (collider._world != this) return;
    _parts->world.removeCollisionObject(collider._object.get());
    collider._object.reset();
    collider._shape.reset();
    collider._world = nullptr;
}

void PhysicsWorld::BeforeStep() {
    for (Rigidbody* body : Rigidbody::Enabled()) {
        if (body->_world != this) continue;
        const Transform& t = body->GetTransform();
        const glm::vec3 position = t.Position();
        const glm::quat rotation = t.Rotation();
        const btTransform pose = ToBt(position + rotation * body->_centerOfMass, rotation);
        // For a kinematic body the scene leads, so its pose goes to Bullet before every step. For
        // a dynamic body Bullet leads, and the object's pose counts only if something has moved it
        // since AfterStep wrote it.
        if (body->_isKinematic) {
            // Bullet reads it from the motion state and works out the velocity of the move.
            body->_motion->setWorldTransform(pose);
        } else if (body->_written && (position != body->_writtenPosition || rotation != body->_writtenRotation)) {
            body->_body->setWorldTransform(pose);
            body->_body->setInterpolationWorldTransform(pose);
            // A sleeping body would otherwise stay asleep in its new place, even in mid-air.
            body->_body->activate(true);
        }
    }
    for (Collider* collider : Collider::Enabled()) {
        if (collider->_world != this) continue;
        const Transform& t = collider->GetTransform();
        const glm::quat rotation = t.Rotation();
        collider->_object->setWorldTransform(
            ToBt(t.Position() + rotation * (collider->_center * t.LossyScale()), rotation));
    }
}

void PhysicsWorld::AfterStep() {
    // AddBody and Remove empty the list, so it is collected and sorted again only after the set of
    // bodies has changed.
    if (_writeOrder.empty()) {
        for (Rigidbody* body : Rigidbody::Enabled()) {
            if (body->_world == this) _writeOrder.push_back(body);
        }
        std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                         [](const Rigidbody* a, const Rigidbody* b) { return a->_depth < b->_depth; });
    }
    for (Rigidbody* body : _writeOrder) {
        // A kinematic body follows its object, so there is nothing to write back.
        if (body->_isKinematic || body->_world != this) continue;
        const btTransform& pose = body->_body->getWorldTransform();
        const glm::quat rotation = ToGlm(pose.getRotation());
        Transform& t = body->GetTransform();
        t.SetRotation(rotation);
        t.SetPosition(body->ObjectPosition(ToGlm(pose.getOrigin()), rotation));
        // Read back from the transform rather than copied from Bullet: setting a world pose below
        // a parent can round it, and BeforeStep's exact comparison would take that for a move.
        body->_writtenPosition = t.Position();
        body->_writtenRotation = t.Rotation();
        body->_written = true;
    }
}

RaycastHit PhysicsWorld::MakeHit(const btCollisionObject& object, int part, glm::vec3 point, glm::vec3 normal,
                                 float distance) {
    RaycastHit hit;
    Component* owner = OwnerOf(object);
    if (object.getUserIndex() == kBodyOwner) {
        hit.rigidbody = static_cast<Rigidbody*>(owner);
        // A body's compound shape tells which of its colliders was met.
        const auto& parts = hit.rigidbody->_partColliders;
        // Without a valid part index the hit names only the body, and its collider stays null.
        if (part >= 0 && static_cast<std::size_t>(part) < parts.size()) hit.collider = parts[part];
    } else {
        hit.collider = static_cast<Collider*>(owner);
    }
    hit.point = point;
    hit.normal = glm::normalize(normal);
    hit.distance = distance;
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const world::Ray& ray, float maxDistance, std::uint32_t layerMask) {
    Sync();
    _parts->world.updateAabbs();
    // Bullet casts segments: an endless ray stops at a distance no game world reaches.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    // A distance of zero or below finds nothing.
    if (!(reach > 0)) return std::nullopt;
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + ray.direction * reach);
    LayerRayCallback callback(from, to, layerMask);
    _parts->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    // The hit fraction runs from 0 to 1 along the segment: 0.2 of a reach of 50 is a distance of
    // 10.
    return MakeHit(*callback.m_collisionObject, callback.part, ToGlm(callback.m_hitPointWorld),
                   ToGlm(callback.m_hitNormalWorld), callback.m_closestHitFraction * reach);
}

std::optional<RaycastHit> PhysicsWorld::ShapeCast(const btConvexShape& shape, glm::quat rotation, glm::vec3 from,
                                                  glm::vec3 to, const Collider* ignore, std::uint32_t layerMask) {
    Sync();
    _parts->world.updateAabbs();
    const float reach = glm::length(to - from);
    // A move of no length has no direction to sweep along and gives no hit, even where the shape
    // already overlaps something.
    if (!(reach > 0)) return std::nullopt;
    SolidSweepCallback callback(ToBt(from), ToBt(to), ignore, layerMask);
    _parts->world.convexSweepTest(&shape, ToBt(from, rotation), ToBt(to, rotation), callback);
    if (!callback.hasHit()) return std::nullopt;
    return MakeHit(*callback.m_hitCollisionObject, callback.part, ToGlm(callback.m_hitPointWorld),
                   ToGlm(callback.m_hitNormalWorld), callback.m_closestHitFraction * reach);
}

}  // namespace eng::physics
