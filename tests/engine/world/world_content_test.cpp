// World objects written in content files: the fields land in the components, and every
// mistake is named by file and field.
#include "engine/world/world_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/support/template_folder.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/render/offscreen_target.h"
#include "engine/scene/templates.h"
#include "engine/world/blob_shadow.h"
#include "engine/world/light.h"
#include "engine/world/primitives.h"
#include "engine/world/world_pass.h"
#include "engine/world/world_settings.h"
#include "world_fixture.h"

namespace {
using nlohmann::json;

// Content written as JSON goes through the template loader into live components, and the tests
// look at the outcome from three sides: the values the components report, the pixels a world pass
// draws from them, and the errors for bad fields. Each of the first two writes a template into a
// temporary folder and then instantiates it by name. The last hands a table of faulty components
// to the folder helper.
class WorldContentTest : public dwtest::WorldFixture {
protected:
    // The component names used in the templates, such as "Camera", are registered before a test
    // instantiates anything, as the loader has to know a type to build it.
    WorldContentTest() { eng::world::RegisterWorldComponentTypes(); }
    void WriteTemplate(const std::string& name, const json& tree) { folder.Write(name, tree); }
    static json Component(const std::string& type, json fields) { return dwtest::Component(type, std::move(fields)); }

    dwtest::TemplateFolder folder;
    // Declared after the folder it refers to: members are built in the order of their declaration,
    // so the folder exists when this is bound.
    const dwtest::TempDir& root = folder.root;
};

TEST_F(WorldContentTest, AStageReadsIntoItsComponents) {
    // In nlohmann's braces, a list made up only of pairs that begin with a string becomes an
    // object, and other lists become arrays. So "materials" needs one more level of braces than a
    // plain object: the outer one is the array, each inner one a material. Drop a level and the
    // shape of the JSON changes without a compile error.
    WriteTemplate("Stage", {{"name", "Stage"},
                            {"components",
                             {Component("Camera", {{"fieldOfView", 40},
                                                   {"nearClipPlane", 0.1},
                                                   {"farClipPlane", 50},
                                                   {"depth", -1},
                                                   {"clearFlags", "Depth"},
                                                   {"backgroundColor", "#102030"}}),
                              Component("Light", {{"type", "Directional"}, {"color", "#FFEEDD"}, {"intensity", 1.5}}),
                              Component("WorldSettings", {{"ambientColor", "#404040"},
                                                          {"fog", true},
                                                          {"fogStartDistance", 10},
                                                          {"fogEndDistance", 40}}),
                              Component("MeshRenderer", {{"mesh", "Sphere"},
                                                         {"ground", true},
                                                         {"materials",
                                                          {{{"name", "Body"}, {"color", "#C08060"}},
                                                           {{"name", "Glow"}, {"lit", false}}}}}),
                              Component("BlobShadow", {{"radius", 0.8}, {"opacity", 0.3}, {"height", 0.05}})}}});
    auto& stage = eng::Templates::Instantiate("Stage");

    const auto& camera = *stage.GetComponent<eng::world::Camera>();
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 40);
    // The file's 0.1 is a double and the component answers in float, so the values are compared as
    // floats, within a few units in the last place.
    EXPECT_FLOAT_EQ(camera.NearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(camera.FarClipPlane(), 50);
    EXPECT_FLOAT_EQ(camera.Depth(), -1);
    // Not to be confused with the numeric "depth" field above: this is the word "Depth" under
    // "clearFlags", turned into an enum value.
    EXPECT_EQ(camera.GetClearFlags(), eng::world::ClearFlags::Depth);
    // Two hex digits per channel, and a colour given without alpha comes out opaque, at 255. The
    // extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(camera.BackgroundColor(), (eng::render::Color{0x10, 0x20, 0x30, 255}));

    const auto& light = *stage.GetComponent<eng::world::Light>();
    EXPECT_EQ(light.GetColor(), (eng::render::Color{0xFF, 0xEE, 0xDD, 255}));
    EXPECT_FLOAT_EQ(light.Intensity(), 1.5f);

    const auto& settings = *stage.GetComponent<eng::world::WorldSettings>();
    EXPECT_EQ(settings.AmbientColor(), (eng::render::Color{0x40, 0x40, 0x40, 255}));
    EXPECT_TRUE(settings.Fog());
    EXPECT_FLOAT_EQ(settings.FogStart(), 10);
    EXPECT_FLOAT_EQ(settings.FogEnd(), 40);

    const auto& renderer = *stage.GetComponent<eng::world::MeshRenderer>();
    // Compares pointers: the name "Sphere" must lead to the shared built-in mesh, not to a new one
    // of the same shape.
    EXPECT_EQ(renderer.SharedMesh(), eng::world::primitives::Sphere());
    EXPECT_TRUE(renderer.IsGround());
    // Stops the test on a wrong count, since the lines below index into the list. The order
    // matters as well: "Body" is written first and must be material 0, "Glow" material 1.
    ASSERT_EQ(renderer.SharedMaterials().size(), 2u);
    EXPECT_EQ(renderer.SharedMaterials()[0]->Name(), "Body");
    EXPECT_EQ(renderer.SharedMaterials()[0]->GetColor(), (eng::render::Color{0xC0, 0x80, 0x60, 255}));
    EXPECT_FALSE(renderer.SharedMaterials()[1]->Lit());

    const auto& shadow = *stage.GetComponent<eng::world::BlobShadow>();
    EXPECT_FLOAT_EQ(shadow.Radius(), 0.8f);
    EXPECT_FLOAT_EQ(shadow.Opacity(), 0.3f);
    EXPECT_FLOAT_EQ(shadow.Height(), 0.05f);
}

TEST_F(WorldContentTest, AnAuthoredSceneIsDrawnByThePass) {
    // The box is given no position and the camera stands at z -5, so the cube lies straight ahead
    // in the middle of the picture. It is unlit so that its colour reaches the pixels unchanged,
    // with no light or shading to work into the expected value.
    WriteTemplate("Shot", {{"name", "Shot"},
                           {"children",
                            {{{"name", "Eye"},
                              {"tag", "MainCamera"},
                              {"position", {0, 0, -5}},
                              {"components", {Component("Camera", {{"backgroundColor", "#000080"}})}}},
                             {{"name", "Box"},
                              {"components",
                               {Component("MeshRenderer",
                                          {{"mesh", "Cube"}, {"materials", {{{"name", "Paint"}, {"color", "#F0A000"}, {"lit", false}}}}})}}}}}});
    eng::Templates::Instantiate("Shot");
    // The main camera is found through the "MainCamera" tag in the template. A null here ends the
    // test before the next line follows the pointer.
    ASSERT_NE(eng::world::Camera::Main(), nullptr);
    EXPECT_EQ(eng::world::Camera::Main()->GameObject().Name(), "Eye");

    eng::render::OffscreenTarget target(40, 30);
    eng::world::WorldPass pass;
    // Called directly on the offscreen renderer, without an engine step: instantiating the
    // template is all the scene needs before it can be drawn.
    pass.Draw(target.GetRenderer());
    const auto image = target.GetRenderer().ReadPixels();
    // The centre of a 40 × 30 picture. The other sample is taken by the corner, well clear of the
    // cube, where only the camera's clear colour can show.
    EXPECT_EQ(image.At(20, 15), (eng::render::Color{0xF0, 0xA0, 0x00, 255})) << "the cube straight ahead";
    EXPECT_EQ(image.At(1, 1), (eng::render::Color{0, 0, 0x80, 255})) << "the camera's background around it";
}

TEST_F(WorldContentTest, EveryMistakeNamesTheFileAndTheField) {
    // Each row gives a component, the path the error must name and a part of its message. The path
    // begins with components[0] because a row holds a single component. Where two fields
    // contradict each other, the later bound is blamed: near 5 and far 2 are both above 0, yet far
    // must lie beyond near, so farClipPlane is named. The fog distances follow the same pattern
    // with 30 and 10. Inside a list the path carries the index too, as in materials[0].name.
    folder.ExpectRefused({
        {Component("Camera", {{"fieldOfView", 0}}), "components[0].fields.fieldOfView", "must be 1…179"},
        {Component("Camera", {{"nearClipPlane", 0}}), "components[0].fields.nearClipPlane", "must be above 0"},
        {Component("Camera", {{"nearClipPlane", 5}, {"farClipPlane", 2}}), "components[0].fields.farClipPlane",
         "further than nearClipPlane"},
        {Component("Camera", {{"clearFlags", "Skybox"}}), "components[0].fields.clearFlags",
         "expected one of SolidColor, Depth, Nothing, found \"Skybox\""},
        {Component("Camera", {{"backgroundColor", "blue"}}), "components[0].fields.backgroundColor", "expected a colour"},
        {Component("Camera", {{"fov", 60}}), "components[0].fields.fov", "unknown field"},
        {Component("Light", {{"type", "Point"}}), "components[0].fields.type", "expected one of Directional"},
        {Component("Light", {{"intensity", -1}}), "components[0].fields.intensity", "must be 0…8"},
        {Component("WorldSettings", {{"fogStartDistance", 30}, {"fogEndDistance", 10}}),
         "components[0].fields.fogEndDistance", "further than fogStartDistance"},
        {Component("MeshRenderer", {{"mesh", "Teapot"}}), "components[0].fields.mesh",
         "expected one of Cube, Plane, Sphere, found \"Teapot\""},
        {Component("MeshRenderer", {{"materials", {{{"color", "#FFFFFF"}}}}}), "components[0].fields.materials[0].name",
         "required field is missing"},
        {Component("MeshRenderer", {{"materials", {{{"name", "A"}, {"colour", "#FFFFFF"}}}}}),
         "components[0].fields.materials[0].colour", "did you mean 'color'?"},
        {Component("MeshRenderer", {{"materials", {{{"name", "A"}, {"texture", "textures/missing"}}}}}),
         "components[0].fields.materials[0].texture", "no picture textures/missing.png"},
        {Component("MeshRenderer", {{"materials", {{{"name", "A"}, {"texture", "../outside"}}}}}),
         "components[0].fields.materials[0].texture", "not a resource name"},
        {Component("MeshRenderer", {{"materials", "Red"}}), "components[0].fields.materials", "array"},
        {Component("BlobShadow", {{"radius", 0}}), "components[0].fields.radius", "must be above 0"},
        {Component("BlobShadow", {{"opacity", 2}}), "components[0].fields.opacity", "must be 0…1"},
    });
}

}  // namespace
