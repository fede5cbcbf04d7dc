#pragma once
// A ball joint with limits, as between a limb and the part it hangs from.
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/object.h"
#include "engine/world/enabled_list.h"

class btConeTwistConstraint;

namespace eng::physics {

class PhysicsWorld;
class Rigidbody;

// Holds the Rigidbody on its own object to `ConnectedBody` at `Anchor` (a point in its
// object's space, the pivot by default). The part may twist about `Axis` (its object's
// space) by up to ±TwistLimit degrees from where it was when the joint was first made,
// and swing the axis away by up to SwingLimit1 degrees about the frame's second axis and
// SwingLimit2 about its third (an elliptic cone). The two bodies do not collide with each
// other. Limits and anchor are read when the joint joins the world: change them before.
// A limit is noticed once it is passed: a part turning fast goes up to one step's turn
// beyond it and is pushed back.
class CharacterJoint : public world::EnabledList<CharacterJoint> {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Rigidbody* ConnectedBody() const { return _connected.Get(); }
    void SetConnectedBody(Rigidbody* body);
    glm::vec3 Anchor() const { return _anchor; }
    void SetAnchor(glm::vec3 anchor) { _anchor = anchor; }
    glm::vec3 Axis() const { return _axis; }
    // Throws std::invalid_argument for a zero axis.
    void SetAxis(glm::vec3 axis);
    // Degrees, each 0…180 (std::invalid_argument outside).
    float TwistLimit() const { return _twist; }
    float SwingLimit1() const { return _swing1; }
    float SwingLimit2() const { return _swing2; }
    void SetLimits(float twist, float swing1, float swing2);

    // Made when both bodies are in the world, or null.
    btConeTwistConstraint* Constraint() const { return _constraint.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    WeakRef<Rigidbody> _connected;
    glm::vec3 _anchor{0};
    glm::vec3 _axis{1, 0, 0};
    float _twist = 20;
    float _swing1 = 45;
    float _swing2 = 45;
    std::unique_ptr<btConeTwistConstraint> _constraint;
    PhysicsWorld* _world = nullptr;
    Rigidbody* _madeWith = nullptr;  // the connected body the constraint holds
    bool _framesSet = false;  // the frames below are measured once, on first joining
    glm::vec3 _framePositionA{0}, _framePositionB{0};
    glm::quat _frameRotationA{1, 0, 0, 0}, _frameRotationB{1, 0, 0, 0};
};

}  // namespace eng::physics
