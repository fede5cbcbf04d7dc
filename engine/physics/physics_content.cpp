/*
 * Fills physics components from content fields and registers each type under its content name. The
 * readers are layered like the classes: a character controller is read as a capsule first, a
 * capsule as a collider, and a collider starts with the enabled flag. Most fields fall back on the
 * component's present value, so content names only what differs. Sizes and masses are checked here
 * before they reach the setters, so that a bad value is reported at its place in the content.
 */
#include "engine/physics/physics_content.h"

#include <string>

#include "engine/clone/copyable_component_type.h"
#include "engine/content/content.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_fields.h"

namespace eng::physics {
namespace {
using ui::ReadBetween;
using ui::ReadChoice;

void ReadEnabled(Behaviour& behaviour, const FieldReader& f) {
    // Falls back on true, not on the present state: a component is on unless its content says
    // otherwise.
    behaviour.SetEnabled(f.Optional<bool>("enabled", true));
}

float ReadPositive(const FieldReader& f, const char* key, float fallback, const char* unit) {
    const float value = f.Optional<float>(key, fallback);
    // The fallback goes through the same test, and NaN fails it. The unit is only there for the
    // message.
    if (!(value > 0)) f.LocationOf(key).Fail(std::string("must be above 0 (") + unit + ")");
    return value;
}

void ReadRigidbody(Rigidbody& body, const FieldReader& f) {
    ReadEnabled(body, f);
    body.SetMass(ReadPositive(f, "mass", body.Mass(), "kilograms"));
    body.SetKinematic(f.Optional<bool>("isKinematic", body.IsKinematic()));
    body.SetUseGravity(f.Optional<bool>("useGravity", body.UseGravity()));
    body.SetDetectCollisions(f.Optional<bool>("detectCollisions", body.DetectCollisions()));
    // Both drags are read with the bounds 0 and 1, unlike the mass, which has no upper bound.
    body.SetDrag(ReadBetween(f, "drag", body.Drag(), 0, 1));
    body.SetAngularDrag(ReadBetween(f, "angularDrag", body.AngularDrag(), 0, 1));
}

void ReadCollider(Collider& collider, const FieldReader& f) {
    ReadEnabled(collider, f);
    // Shared by all the shapes; their own readers add the sizes after it.
    collider.SetCenter(f.Optional<glm::vec3>("center", collider.Center()));
    collider.SetTrigger(f.Optional<bool>("isTrigger", collider.IsTrigger()));
}

void ReadBox(BoxCollider& box, const FieldReader& f) {
    ReadCollider(box, f);
    const glm::vec3 size = f.Optional<glm::vec3>("size", box.Size());
    // One side at 0 or below, or NaN, is enough to fail: (1, 0, 1) is refused. This is the same
    // test as in SetSize.
    if (!(size.x > 0 && size.y > 0 && size.z > 0))
        f.LocationOf("size").Fail("every side must be above 0 (world units)");
    box.SetSize(size);
}

void ReadSphere(SphereCollider& sphere, const FieldReader& f) {
    ReadCollider(sphere, f);
    sphere.SetRadius(ReadPositive(f, "radius", sphere.Radius(), "world units"));
}

void ReadCapsule(CapsuleCollider& capsule, const FieldReader& f) {
    ReadCollider(capsule, f);
    capsule.SetRadius(ReadPositive(f, "radius", capsule.Radius(), "world units"));
    const float height = f.Optional<float>("height", capsule.Height());
    // Unlike the radius, 0 is allowed, since a capsule shorter than its two caps counts as a ball.
    if (!(height >= 0)) f.LocationOf("height").Fail("must not be below 0 (world units, caps included)");
    capsule.SetHeight(height);
    // The letters map to the axis numbers 0, 1 and 2, the only ones SetDirection accepts.
    capsule.SetDirection(ReadChoice(f, "direction", capsule.Direction(), {{"X", 0}, {"Y", 1}, {"Z", 2}}));
}

void ReadCharacterController(CharacterController& controller, const FieldReader& f) {
    ReadCapsule(controller, f);
    const float skin = f.Optional<float>("skinWidth", controller.SkinWidth());
    // A skin of 0 passes: Move then goes right up to what it hits.
    if (!(skin >= 0)) f.LocationOf("skinWidth").Fail("must not be below 0 (world units)");
    controller.SetSkinWidth(skin);
}

void ReadRagdoll(Ragdoll& ragdoll, const FieldReader& f) {
    ReadEnabled(ragdoll, f);
    ragdoll.SetTotalMass(ReadPositive(f, "totalMass", ragdoll.TotalMass(), "kilograms"));
}
}  // namespace

// The strings are the type names content uses, so renaming one here breaks content written with
// the old name.
void RegisterPhysicsComponentTypes() {
    eng::RegisterCopyableComponentType<Rigidbody>("Rigidbody", ReadRigidbody);
    eng::RegisterCopyableComponentType<BoxCollider>("BoxCollider", ReadBox);
    eng::RegisterCopyableComponentType<SphereCollider>("SphereCollider", ReadSphere);
    eng::RegisterCopyableComponentType<CapsuleCollider>("CapsuleCollider", ReadCapsule);
    eng::RegisterCopyableComponentType<CharacterController>("CharacterController", ReadCharacterController);
    eng::RegisterCopyableComponentType<Ragdoll>("Ragdoll", ReadRagdoll);
}

}  // namespace eng::physics
