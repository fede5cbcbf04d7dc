#pragma once
// The shapes bodies collide with. A collider on an object with a Rigidbody is part of that
// body; one without is static: it stays where its object is, and others bounce off it.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/world/enabled_list.h"

class btCollisionShape;
class btCollisionObject;

namespace eng::physics {

class PhysicsWorld;
class Rigidbody;

// The base of the collider shapes. Sizes are in the object's space: the object's world
// scale scales them (a sphere or capsule radius by its largest scale across).
class Collider : public world::EnabledList<Collider> {
public:
    ~Collider() override;

    // The shape's centre in the object's space.
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);
    // A trigger is hit by ray casts but nothing bounces off it, and it is never part of a
    // body: it follows its object like a static collider.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);

    // The enabled Rigidbody this collider is part of, or null when it is static or a trigger.
    Rigidbody* AttachedRigidbody() const;
    // The point of the shape nearest to world point `p`: `p` itself when inside. Exact
    // under uniform scale; under uneven scale the nearest point in the object's space.
    glm::vec3 ClosestPoint(glm::vec3 p) const;

    // A new Bullet shape centred on the origin, sized for world scale `scale`.
    virtual std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const = 0;

    void CopyFrom(const Collider& other);

protected:
    Collider();
    // The point of the unscaled shape (centred on the origin) nearest to `p`.
    virtual glm::vec3 ClosestPointToCenter(glm::vec3 p) const = 0;
    // A size changed: the world rebuilds the shape before the next step.
    void Changed();
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    glm::vec3 _center{0};
    bool _isTrigger = false;
    // While static or a trigger: the world's object for it.
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;
    PhysicsWorld* _world = nullptr;
};

// A box of `size` (each above 0).
class BoxCollider : public Collider {
public:
    glm::vec3 Size() const { return _size; }
    // Throws std::invalid_argument unless every side is above 0.
    void SetSize(glm::vec3 size);
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    void CopyFrom(const BoxCollider& other);

protected:
    glm::vec3 ClosestPointToCenter(glm::vec3 p) const override;

private:
    glm::vec3 _size{1};
};

// A ball of `radius` (above 0).
class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    // Throws std::invalid_argument unless above 0.
    void SetRadius(float radius);
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    void CopyFrom(const SphereCollider& other);

protected:
    glm::vec3 ClosestPointToCenter(glm::vec3 p) const override;

private:
    float _radius = 0.5f;
};

// A cylinder with round ends along axis `direction` (0 x, 1 y, 2 z): `height` from end to
// end, caps included, so a height below twice the radius counts as a ball.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    int Direction() const { return _direction; }
    // Throw std::invalid_argument unless radius > 0, height ≥ 0 and direction 0, 1 or 2.
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int axis);
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    void CopyFrom(const CapsuleCollider& other);

protected:
    glm::vec3 ClosestPointToCenter(glm::vec3 p) const override;

private:
    float _radius = 0.5f;
    float _height = 2;
    int _direction = 1;
};

}  // namespace eng::physics
