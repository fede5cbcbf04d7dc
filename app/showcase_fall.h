#pragma once
// For the Showcase scene: after `delay` seconds the figure goes limp as a ragdoll and its
// hat flies off. The worn hat is hidden and the loose copy (an inactive object holding a
// Rigidbody) is put where the worn one was, shown, and thrown by a blast behind the head.
#include <string>

#include "engine/component.h"

namespace duelwise {

// On the figure's object, beside its Ragdoll; the Animator is anywhere below it.
class ShowcaseFall : public eng::Behaviour {
public:
    double delay = 1.5;    // seconds from Start to the fall
    std::string hat;       // path below this object to the worn hat ("" or missing: no hat)
    std::string looseHat;  // path below this object to the loose copy, inactive until the fall
    float force = 4;       // newton-seconds of the blast on the loose hat
    float radius = 1.5f;   // reach of the blast, metres

    bool HasFallen() const { return _fallen; }
    // What Update does once `delay` has passed; public so tests can make it happen.
    void Fall();

protected:
    void Start() override;
    void Update() override;

private:
    void ThrowHat();
    double _fallAt = 0;
    bool _fallen = false;
};

}  // namespace duelwise
