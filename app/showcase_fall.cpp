#include "app/showcase_fall.h"

#include <glm/vec3.hpp>

#include "engine/animator/animator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"

namespace duelwise {

void ShowcaseFall::Start() { _fallAt = eng::Engine::Current().GetTime().time + delay; }

void ShowcaseFall::Update() {
    if (!_fallen && eng::Engine::Current().GetTime().time >= _fallAt) Fall();
}

void ShowcaseFall::Fall() {
    if (_fallen) return;
    _fallen = true;
    // The animator would keep posing the parts the bodies now move.
    if (auto* animator = GameObject().GetComponentInChildren<eng::Animator>()) animator->SetEnabled(false);
    if (auto* ragdoll = GetComponent<eng::physics::Ragdoll>()) {
        ragdoll->SetRagdollActive(true);
    } else {
        eng::Log::Warning("ShowcaseFall: no Ragdoll on its object, so the figure stays up", this);
    }
    ThrowHat();
}

void ShowcaseFall::ThrowHat() {
    if (looseHat.empty()) return;
    eng::SceneObject* worn = hat.empty() ? nullptr : eng::ui::FindByPath(GameObject(), hat);
    eng::SceneObject* loose = eng::ui::FindByPath(GameObject(), looseHat);
    if (worn == nullptr || loose == nullptr) {
        eng::Log::Warning("ShowcaseFall: no object at '" + (worn == nullptr ? hat : looseHat) + "' below it", this);
        return;
    }
    // The loose copy's body sits at the hat's middle, its mesh offset below it: placed by
    // minus that offset from the worn hat's base, it starts exactly where the worn one was.
    eng::SceneObject* body = loose;
    if (auto* found = loose->GetComponentInChildren<eng::physics::Rigidbody>(true)) body = &found->GameObject();
    const glm::vec3 meshOffset = body->ChildCount() > 0 ? body->Child(0).GetTransform().LocalPosition() : glm::vec3(0);
    const auto& wornTransform = worn->GetTransform();
    body->GetTransform().SetRotation(wornTransform.Rotation());
    body->GetTransform().SetPosition(wornTransform.Position() - wornTransform.Rotation() * meshOffset);
    worn->SetActive(false);
    loose->SetActive(true);
    auto* rigidbody = body->GetComponent<eng::physics::Rigidbody>();
    if (rigidbody == nullptr) {
        eng::Log::Warning("ShowcaseFall: the loose hat '" + looseHat + "' has no Rigidbody to throw", this);
        return;
    }
    // Behind and below the hat, so it flies forward and up, off the falling head.
    const glm::vec3 hatMiddle = body->GetTransform().Position();
    rigidbody->AddExplosionForce(force, hatMiddle - wornTransform.Forward() * 0.3f, radius, 0.3f);
}

}  // namespace duelwise
