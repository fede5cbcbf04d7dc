// Bodies and colliders written in content files: the fields land in the components, and
// every mistake is named by file and field.
#include "engine/physics/physics_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/support/template_folder.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/ragdoll.h"
#include "engine/scene/templates.h"
#include "physics_fixture.h"

namespace {
using nlohmann::json;
using namespace eng::physics;

// Each test writes a template as JSON, has the engine instantiate it by name and reads the
// resulting components back through their getters, so the checks cover the path from file to
// component. The engine comes from PhysicsFixture. GoogleTest builds a new fixture for each test,
// so neither templates nor objects carry over through it.
class PhysicsContentTest : public dwtest::PhysicsFixture {
protected:
    // Templates refer to component types by name, so the physics types are registered before a
    // test body instantiates one. The constructor runs again for each test in the process, so
    // registration has to bear being repeated.
    PhysicsContentTest() { RegisterPhysicsComponentTypes(); }
    void WriteTemplate(const std::string& name, const json& tree) { folder.Write(name, tree); }
    // The dwtest:: qualifier matters: this member hides the free function of the same name, and an
    // unqualified call would recurse into itself.
    static json Component(const std::string& type, json fields) { return dwtest::Component(type, std::move(fields)); }

    // As a member of the derived class, it is built after the base's engine and destroyed before
    // it.
    dwtest::TemplateFolder folder;
};

// One object carries three kinds of collider and a body, so a field that landed in the wrong
// component would show. Only the sphere sets isTrigger; the box is checked to stay solid.
TEST_F(PhysicsContentTest, ABodyAndItsCollidersReadIntoTheirComponents) {
    WriteTemplate("Crate", {{"name", "Crate"},
                            {"components",
                             {Component("BoxCollider", {{"center", {0, 0.5, 0}}, {"size", {1, 2, 3}}}),
                              Component("SphereCollider", {{"radius", 0.25}, {"isTrigger", true}}),
                              Component("CapsuleCollider", {{"radius", 0.1}, {"height", 0.8}, {"direction", "Z"}}),
                              Component("Rigidbody", {{"mass", 4},
                                                      {"isKinematic", true},
                                                      {"useGravity", false},
                                                      {"detectCollisions", false},
                                                      {"drag", 0.2},
                                                      {"angularDrag", 0.3}})}}});
    auto& crate = eng::Templates::Instantiate("Crate");
    const auto& box = *crate.GetComponent<BoxCollider>();
    EXPECT_EQ(box.Center(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(box.Size(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(box.IsTrigger());
    // JSON holds numbers as doubles, and values such as 0.1 have no exact binary form, so these
    // scalars are compared with EXPECT_FLOAT_EQ, which allows four units in the last place. The
    // box's vectors above are exactly representable and compare with plain equality.
    const auto& sphere = *crate.GetComponent<SphereCollider>();
    EXPECT_FLOAT_EQ(sphere.Radius(), 0.25f);
    EXPECT_TRUE(sphere.IsTrigger());
    const auto& capsule = *crate.GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule.Radius(), 0.1f);
    EXPECT_FLOAT_EQ(capsule.Height(), 0.8f);
    // The letter becomes an axis index, X = 0, Y = 1, Z = 2, the same numbering
    // CapsuleCollider::SetDirection takes.
    EXPECT_EQ(capsule.Direction(), 2);
    const auto& body = *crate.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body.Mass(), 4);
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_FALSE(body.UseGravity());
    EXPECT_FALSE(body.DetectCollisions());
    EXPECT_FLOAT_EQ(body.Drag(), 0.2f);
    EXPECT_FLOAT_EQ(body.AngularDrag(), 0.3f);
}

TEST_F(PhysicsContentTest, ACharacterControllerReadsItsCapsuleAndSkin) {
    WriteTemplate("Walker",
                  {{"name", "Walker"},
                   {"components",
                    {Component("CharacterController",
                               {{"radius", 0.3}, {"height", 1.8}, {"center", {0, 0.9, 0}}, {"skinWidth", 0.02}})}}});
    const auto& controller = *eng::Templates::Instantiate("Walker").GetComponent<eng::physics::CharacterController>();
    EXPECT_FLOAT_EQ(controller.Radius(), 0.3f);
    EXPECT_FLOAT_EQ(controller.Height(), 1.8f);
    EXPECT_EQ(controller.Center(), glm::vec3(0, 0.9f, 0));
    EXPECT_FLOAT_EQ(controller.SkinWidth(), 0.02f);
}

// The fighter's parts as a template's children, as a model would give them.
json FigureTree() {
    // Builds one node with its offset from the parent. A leaf leaves out the last argument and
    // gets an empty children array rather than null.
    auto part = [](const char* name, glm::vec3 at, json children = json::array()) {
        return json{{"name", name}, {"position", {at.x, at.y, at.z}}, {"children", std::move(children)}};
    };
    // json::array throughout: a braced list of one object is that object under clang, an array under g++.
    json spineChildren = json::array({part("Head", {0, 0.5f, 0})});
    json hipsChildren = json::array();
    for (const char* side : {".L", ".R"}) {
        // Mirrors the sideways offsets: the upper arm sits at x = −0.2 for ".L" and at +0.2 for
        // ".R". The vertical offsets are the same on both sides.
        const float x = std::string(side) == ".L" ? -1.0f : 1.0f;
        const auto name = [&](const char* base) { return std::string(base) + side; };
        // The c_str() pointers refer to temporary strings that live until the end of this whole
        // statement. By then part has copied each name into the JSON, so nothing dangles.
        spineChildren.push_back(part(name("UpperArm").c_str(), {0.2f * x, 0.42f, 0},
                                     json::array({part(name("LowerArm").c_str(), {0.28f * x, 0, 0},
                                                       json::array({part(name("Hand").c_str(), {0.25f * x, 0, 0})}))})));
        hipsChildren.push_back(part(name("UpperLeg").c_str(), {0.1f * x, -0.05f, 0},
                                    json::array({part(name("LowerLeg").c_str(), {0, -0.45f, 0},
                                                      json::array({part(name("Foot").c_str(), {0, -0.42f, 0})}))})));
    }
    // The spine is added after the loop because spineChildren is copied here; added earlier, it
    // would hold the head but no arms. This puts Spine after the legs, while MakeFighterFigure
    // creates it before them, so the ragdoll must not depend on sibling order.
    hipsChildren.push_back(part("Spine", {0, 0.1f, 0}, spineChildren));
    // An array even for the single Hips node, since the result becomes the root's "children"
    // value.
    return json::array({part("Hips", {0, 1, 0}, hipsChildren)});
}

// The ragdoll sits on the root but needs the parts below it. No frame is stepped before the check,
// so the children must already exist when the component builds during instantiation.
TEST_F(PhysicsContentTest, ARagdollOnATemplatesRootFindsItsPartsAmongTheChildren) {
    WriteTemplate("Fighter", {{"name", "Fighter"},
                              {"components", {Component("Ragdoll", {{"totalMass", 50}})}},
                              {"children", FigureTree()}});
    auto& fighter = eng::Templates::Instantiate("Fighter");
    const auto& ragdoll = *fighter.GetComponent<Ragdoll>();
    // Fatal on failure, because the lines below dereference the part bodies.
    ASSERT_TRUE(ragdoll.IsBuilt());
    EXPECT_FLOAT_EQ(ragdoll.TotalMass(), 50);
    float mass = 0;
    // Sums over the ragdoll's own list of parts. The tolerance of 1e-3 leaves room for float
    // rounding that adds up across the additions.
    for (auto name : Ragdoll::kParts) mass += ragdoll.PartBody(name)->Mass();
    EXPECT_NEAR(mass, 50, 1e-3f) << "the parts share the whole mass";
    // The spine's share is 33 %, so 50 kg gives it 16.5 kg.
    EXPECT_NEAR(ragdoll.PartBody("Spine")->Mass(), 50 * 0.33f, 1e-4f);
}

TEST_F(PhysicsContentTest, EveryMistakeNamesTheFileAndTheField) {
    // Each row holds a faulty component, the path of the field to blame and the expected message.
    // The index is 0 throughout because a row has a single component. The limits differ on
    // purpose: a mass, radius or box side of 0 is refused, while height and skinWidth are refused
    // for being below 0. A misspelt name such as "kinematic" is an error too, not a silently
    // ignored field.
    folder.ExpectRefused({
        {Component("Rigidbody", {{"mass", 0}}), "components[0].fields.mass", "must be above 0 (kilograms)"},
        {Component("Rigidbody", {{"drag", 2}}), "components[0].fields.drag", "must be 0…1"},
        {Component("Rigidbody", {{"angularDrag", -1}}), "components[0].fields.angularDrag", "must be 0…1"},
        {Component("Rigidbody", {{"isKinematic", "yes"}}), "components[0].fields.isKinematic", "expected true or false"},
        {Component("Rigidbody", {{"kinematic", true}}), "components[0].fields.kinematic", "unknown field"},
        {Component("BoxCollider", {{"size", {1, 0, 1}}}), "components[0].fields.size", "every side must be above 0"},
        {Component("BoxCollider", {{"center", {1, 2}}}), "components[0].fields.center", "expected an array of 3 numbers"},
        {Component("SphereCollider", {{"radius", -0.5}}), "components[0].fields.radius", "must be above 0"},
        {Component("CapsuleCollider", {{"height", -1}}), "components[0].fields.height", "must not be below 0"},
        {Component("CapsuleCollider", {{"direction", "W"}}), "components[0].fields.direction",
         "expected one of X, Y, Z, found \"W\""},
        {Component("CharacterController", {{"skinWidth", -0.01}}), "components[0].fields.skinWidth",
         "must not be below 0"},
        {Component("CharacterController", {{"radius", 0}}), "components[0].fields.radius", "must be above 0"},
        {Component("Ragdoll", {{"totalMass", 0}}), "components[0].fields.totalMass", "must be above 0"},
    });
}

}  // namespace
