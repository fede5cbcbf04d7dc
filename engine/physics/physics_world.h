#pragma once
// The engine's physics world on Bullet: its bodies, colliders and joints, stepped once per
// fixed step of the frame's physics phase.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/current_instance.h"
#include "engine/world/ray.h"

class btDiscreteDynamicsWorld;
class btConvexShape;
class btCollisionObject;

namespace eng {
class Engine;
}

namespace eng::physics {

class Collider;
class Rigidbody;
class CharacterJoint;

// Every layer: the default mask of a ray cast.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// What a ray cast hit.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider is part of; null for a static one
    glm::vec3 point{0};
    glm::vec3 normal{0};  // of the surface hit, unit length, facing the ray
    float distance = 0;   // from the ray's origin to `point`
};

// One per engine, made by the first For(engine) (components ask for it when they are
// enabled) and owned by that engine: it takes the engine's physics hook, so it steps
// once per fixed step, after FixedUpdate, with Bullet making no substeps of its own.
// Bodies, colliders and joints join it when enabled and leave it when disabled.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of `engine`, made and installed as its physics hook when it has none yet.
    static PhysicsWorld& For(Engine& engine);
    // The world of the current engine (made if need be); throws InvalidOperationException
    // when no engine runs.
    static PhysicsWorld& Current();

    // Metres per second squared; (0, −9.81, 0) to start with.
    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);

    // One step of `seconds`; the engine calls it. Exactly one Bullet step.
    void Step(double seconds);
    std::uint64_t StepCount() const { return _steps; }

    // The nearest collider (trigger or not) on a layer in `layerMask` that the ray meets
    // within `maxDistance`, or nullopt. Colliders are where the last step left them;
    // those added since, where their objects are now. A ray starting inside a collider
    // does not hit that one.
    std::optional<RaycastHit> Raycast(const world::Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = kAllLayers);

    // The nearest collider that is not a trigger, not `ignore` and on a layer in `layerMask`
    // that `shape`, turned by `rotation`, meets when its centre moves from `from` to `to`;
    // hit.distance is how far the centre gets before the touch. Colliders are where the
    // last step left them, as for Raycast.
    std::optional<RaycastHit> ShapeCast(const btConvexShape& shape, glm::quat rotation, glm::vec3 from, glm::vec3 to,
                                        const Collider* ignore, std::uint32_t layerMask = kAllLayers);

    btDiscreteDynamicsWorld& Bullet();

    // Called by the components when one joins, leaves or changes what the world holds of
    // it: the next step looks them over (a step with no change since skips that).
    static void NoteChange() { ++Changes(); }
    // Called by the components as they leave.
    void Remove(Rigidbody& body);
    void Remove(Collider& collider);
    void Remove(CharacterJoint& joint);

private:
    struct Parts;
    static std::uint64_t& Changes() {
        static std::uint64_t changes = 0;
        return changes;
    }
    // What a ray or shape met: the body and its part collider, or the static collider.
    static RaycastHit MakeHit(const btCollisionObject& object, int part, glm::vec3 point, glm::vec3 normal,
                              float distance);
    void Sync();
    void AddBody(Rigidbody& body);
    void AddStatic(Collider& collider);
    void AddJoint(CharacterJoint& joint);
    void RemoveJointsOf(const Rigidbody& body);
    void BeforeStep();
    void AfterStep();

    Engine& _engine;
    std::unique_ptr<Parts> _parts;
    std::uint64_t _steps = 0;
    std::uint64_t _synced = ~std::uint64_t{0};  // Changes() when last looked over
    std::vector<Rigidbody*> _writeOrder;
    CurrentInstance<PhysicsWorld> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace eng::physics
