/*
 * Checks how a component named by its type in JSON is built onto a scene object, and how mistakes
 * in that JSON are reported. The fixture registers the name "Lamp" before each test and removes it
 * afterwards, because the registry is reached through static calls and keeps its entries between
 * tests. A name left behind would make the next registration of it throw. Each test passes Add the
 * type name, the fields and two locations, then looks either at the component it returns or at the
 * ContentError it throws.
 */
#include "engine/content/component_registry.h"

#include <gtest/gtest.h>

#include "engine/exceptions.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace {

using json = nlohmann::json;

class Lamp : public eng::Component {
public:
    // Starts at 0, unlike the 0.5 that the registration falls back to, so a Lamp added in code
    // differs from one built from empty fields.
    float brightness = 0;
};

class Candle : public eng::Component {};

class ContentComponentRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        eng::ComponentRegistry::Register<Lamp>("Lamp", [](Lamp& lamp, const eng::FieldReader& f) {
            lamp.brightness = f.Optional<float>("brightness", 0.5f);
            // A plain exception that knows neither file nor field. Add turns it into a
            // ContentError at the path of the whole fields object, with the text "component 'Lamp'
            // rejected its fields: " in front.
            if (lamp.brightness < 0) throw std::invalid_argument("brightness cannot be negative");
        });
    }
    void TearDown() override { eng::ComponentRegistry::Unregister("Lamp"); }

    eng::Scene scene{"test", -1};  // outside any engine: nothing wakes
    eng::SceneObject& object = eng::SceneObject::CreateIn(scene, "Post");
    // An unknown type is reported at this path as it stands, while field mistakes extend the path
    // in `at`, for example to components[0].fields.brightnes.
    const eng::ContentLocation typeAt{"t.json", "components[0].type"};
    const eng::ContentLocation at{"t.json", "components[0].fields"};
};

TEST_F(ContentComponentRegistry, AddsTheComponentWithItsFieldsApplied) {
    auto& added = eng::ComponentRegistry::Add(object, "Lamp", json{{"brightness", 0.8}}, typeAt, at);
    // Stops the test on a null or different pointer, before the next line reads through it.
    ASSERT_EQ(object.GetComponent<Lamp>(), &added);
    EXPECT_FLOAT_EQ(object.GetComponent<Lamp>()->brightness, 0.8f);
}

TEST_F(ContentComponentRegistry, RegisteringANameTwiceIsAnErrorNamingTheFix) {
    try {
        eng::ComponentRegistry::Register<Lamp>("Lamp");
        FAIL() << "no error";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Component type 'Lamp' is already registered: register each type once at start-up, or pick another "
                  "name (tests: Unregister it first)");
    }
}

TEST_F(ContentComponentRegistry, FieldMistakesAndUnknownTypesNameTheFileAndField) {
    struct Case {
        const char* type;
        json fields;
        std::string field;
        std::string problem;
    };
    // The first problem text ends at "(registered: " because the names that follow depend on what
    // else is registered.
    for (const auto& c : {Case{"Lantern", json::object(), "components[0].type", "unknown component type 'Lantern' (registered: "},
                          Case{"Lamp", json{{"brightnes", 1}}, "components[0].fields.brightnes", "did you mean 'brightness'?"},
                          Case{"Lamp", json{{"brightness", "max"}}, "components[0].fields.brightness", "expected a number"},
                          Case{"Lamp", json{{"brightness", -1}}, "components[0].fields",
                               "component 'Lamp' rejected its fields: brightness cannot be negative"}}) {
        try {
            eng::ComponentRegistry::Add(object, c.type, c.fields, typeAt, at);
            ADD_FAILURE() << c.field;
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.File(), "t.json");
            EXPECT_EQ(e.Field(), c.field);
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.Problem();
        }
    }
}

TEST_F(ContentComponentRegistry, ATypeRegisteredWithoutFieldsRejectsAnyField) {
    // Names must be unique, classes need not be: Lamp is already registered as "Lamp". With no
    // function to read fields, even brightness counts as unknown here.
    eng::ComponentRegistry::Register<Lamp>("PlainLamp");
    EXPECT_THROW(eng::ComponentRegistry::Add(object, "PlainLamp", json{{"brightness", 1}}, typeAt, at), eng::ContentError);
    // TearDown removes only "Lamp", so this name has to be removed by the test that added it.
    eng::ComponentRegistry::Unregister("PlainLamp");
    EXPECT_FALSE(eng::ComponentRegistry::Has("PlainLamp"));
}

// Content names a component by its type ("the Lamp on that object"); the registry learns
// each type's class from what it builds, and forgets it with the type.
TEST_F(ContentComponentRegistry, AComponentIsOfATypeOnceThatTypeHasBuiltItsClass) {
    // Added without the registry, so the name "Lamp" is not yet tied to this class. It counts as a
    // Lamp only after the Add below has built one.
    auto& inCode = object.AddComponent<Lamp>();
    EXPECT_FALSE(eng::ComponentRegistry::IsOfType(inCode, "Lamp")) << "nothing built under the name yet";
    auto& built = eng::ComponentRegistry::Add(object, "Lamp", json::object(), typeAt, at);
    auto& candle = object.AddComponent<Candle>();
    EXPECT_TRUE(eng::ComponentRegistry::IsOfType(built, "Lamp"));
    EXPECT_TRUE(eng::ComponentRegistry::IsOfType(inCode, "Lamp")) << "the same class";
    EXPECT_FALSE(eng::ComponentRegistry::IsOfType(candle, "Lamp"));
    EXPECT_FALSE(eng::ComponentRegistry::IsOfType(built, "Candle")) << "an unknown type";
    eng::ComponentRegistry::Unregister("Lamp");
    EXPECT_FALSE(eng::ComponentRegistry::IsOfType(built, "Lamp"));
    SetUp();  // TearDown unregisters it again
}

}  // namespace
