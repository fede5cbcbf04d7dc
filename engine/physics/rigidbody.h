#pragma once
// A body the physics world moves: dynamic ones drive their object's transform, kinematic
// ones follow it.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/world/enabled_list.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;
class btDefaultMotionState;

namespace eng::physics {

class Collider;
class PhysicsWorld;

// Made of the enabled non-trigger colliders on its own object (none: a point mass that
// collides with nothing). Its centre of mass is the mean of their centres.
//
// Each physics step, in order: kinematic bodies take their object's world position and
// rotation (their velocity is the move over the step, so they push dynamic bodies);
// a dynamic body whose object was moved by someone else since the last step is put
// there (a teleport); the world steps once; dynamic bodies write their world position
// and rotation back, parents before children, so a hierarchy of bodies comes out right.
// Forces added between steps act during the next step only; impulses change the
// velocity at once.
class Rigidbody : public world::EnabledList<Rigidbody> {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms; throws std::invalid_argument unless above 0.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _isKinematic; }
    // Switching keeps the velocity: a ragdoll let go flies on with its animation's motion.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    // Off: nothing touches the body, and ray casts pass through it.
    bool DetectCollisions() const { return _detectCollisions; }
    void SetDetectCollisions(bool detect);
    // The fraction of linear (angular) speed lost per second, 0…1; throws std::invalid_argument outside.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    // World units per second; radians per second about each world axis.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);
    // The centre of mass in the world, as of the last step (or the object's place before one).
    glm::vec3 WorldCenterOfMass() const;

    // A body at rest for a while sleeps: it stops moving until touched, woken or pushed.
    // Kinematic bodies never sleep; Sleep stops a dynamic body at once.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Newtons at the centre of mass, for the next step (add it each FixedUpdate to keep pushing).
    void AddForce(glm::vec3 force);
    // An instant change of momentum (newton-seconds) at the centre of mass, or at world point `at`.
    void AddImpulse(glm::vec3 impulse);
    void AddImpulseAtPosition(glm::vec3 impulse, glm::vec3 at);
    // A blast of `force` newton-seconds at `position` reaching `radius` (above 0, else
    // std::invalid_argument); falloff and point of application in explosion.h. Wakes the
    // body when it is reached. Kinematic bodies are not moved by it.
    void AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier = 0);

    // This body and `other` pass through each other (both ways) from now on, as parts of
    // one figure do; undone when either goes.
    void IgnoreCollision(Rigidbody& other);

    void CopyFrom(const Rigidbody& other);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    // Colliders changed: rebuilt by the world before the next step.
    void Changed();
    void Rebuild();
    void ApplyMass();
    glm::vec3 ObjectPosition(glm::vec3 centerOfMass, glm::quat rotation) const;

    float _mass = 1;
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _detectCollisions = true;
    float _drag = 0;
    float _angularDrag = 0.05f;

    std::unique_ptr<btCompoundShape> _shape;
    std::vector<std::unique_ptr<btCollisionShape>> _parts;
    std::vector<Collider*> _partColliders;  // by compound child index, for ray hits
    std::unique_ptr<btDefaultMotionState> _motion;  // kinematic bodies hand their pose to the step here
    std::unique_ptr<btRigidBody> _body;
    glm::vec3 _centerOfMass{0};  // in the object's space, world-scaled, unrotated
    PhysicsWorld* _world = nullptr;
    bool _dirty = true;
    bool _written = false;  // _writtenPosition/_writtenRotation hold what the last step wrote
    glm::vec3 _writtenPosition{0};
    glm::quat _writtenRotation{1, 0, 0, 0};
    int _depth = 0;  // in the hierarchy, for writing parents first
    std::vector<Rigidbody*> _ignored;  // IgnoreCollision partners, told when this body goes
};

}  // namespace eng::physics
