// Templates whose object tree is a model file, with components and children added to
// the model's nodes by path.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../render/temp_dir.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/scene/templates.h"
#include "engine/world/blob_shadow.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/model_cache.h"
#include "engine/world/primitives.h"
#include "engine/world/world_content.h"
#include "gltf_test_model.h"
#include "world_fixture.h"

namespace {
using nlohmann::json;

// Builds objects from a template file whose "model" field names a glTF file, and checks the
// resulting tree and the messages for bad input. The fixture points the content root at a
// temporary directory and writes the model there once; each test then writes its own tree to the
// same Thing.json and loads it by the name "Thing". Templates and models are cached, so the file
// has to be written before it is first loaded, and LoadError() drops cached templates before it
// reads again.
class GltfTemplateTest : public dwtest::WorldFixture {
protected:
    GltfTemplateTest() {
        // Templates name components by strings such as "BlobShadow", so the types must be
        // registered before a test loads one.
        eng::world::RegisterWorldComponentTypes();
        // An ofstream creates a file but not its directory, and here a failed open would go
        // unnoticed, so both directories come first.
        std::filesystem::create_directories(root / "templates");
        std::filesystem::create_directories(root / "models");
        eng::Content::SetRoot(root.Path());
        // The stream is a temporary: it closes at the end of this statement, so the whole model is
        // on disk before a test body reads it.
        std::ofstream(root / "models/thing.gltf") << dwtest::GltfTestModel().Text();
    }
    void WriteTemplate(const json& tree) { std::ofstream(root / "templates/Thing.json") << tree.dump(2); }
    // Forward slashes on every platform, because the expected messages are compared character by
    // character.
    std::string TemplateFile() const { return (root / "templates/Thing.json").generic_string(); }
    // The message of the error loading the template raises ("" when it loads).
    std::string LoadError() {
        // Every case rewrites the same file, so a template kept from an earlier load must not
        // answer for the new text.
        eng::Templates::ClearCache();
        try {
            // Only a ContentError becomes a message; any other exception leaves the function and
            // fails the test.
            eng::Templates::Load("Thing");
        } catch (const eng::ContentError& e) {
            return e.what();
        }
        return "";
    }

    dwtest::TempDir root;
};

TEST_F(GltfTemplateTest, TheModelsNodesComeFirstWithWhatTheTemplateAddsByPath) {
    // In these braces nlohmann makes an object of a list whose elements are all pairs starting
    // with a string, and an array of other lists. The extra pair of braces around a single
    // component or child is what keeps it a one-element array.
    WriteTemplate(
        {{"name", "Thing"},
         {"position", {0, 0, 5}},
         {"model", "models/thing.gltf"},
         {"components", {{{"type", "BlobShadow"}, {"fields", {{"radius", 2}}}}}},
         {"nodes",
          {{"Body/Head",
            {{"components", {{{"type", "BlobShadow"}, {"fields", {{"radius", 0.25}}}}}},
             {"children",
              {{{"name", "Feather"}, {"position", {0, 1, 0}}}, {{"name", "Copy"}, {"model", "models/thing.gltf"}}}}}}}},
         {"children", {{{"name", "Label"}}}}});
    auto& thing = eng::Templates::Instantiate("Thing");

    // Two top nodes from the model plus the template's "Label", which comes after them. The
    // assertion stops the test before Child(2) could reach past the end.
    ASSERT_EQ(thing.Children().size(), 3u);
    EXPECT_EQ(thing.Child(0).Name(), "Body");
    EXPECT_EQ(thing.Child(1).Name(), "Hat");
    EXPECT_EQ(thing.Child(2).Name(), "Label");
    ASSERT_NE(thing.GetComponent<eng::world::BlobShadow>(), nullptr);
    EXPECT_FLOAT_EQ(thing.GetComponent<eng::world::BlobShadow>()->Radius(), 2);

    // The path "Body/Head" starts below the template's root, so it is the first child of the first
    // child here.
    eng::SceneObject& head = thing.Child(0).Child(0);
    ASSERT_EQ(head.Name(), "Head");
    EXPECT_NE(head.GetComponent<eng::world::MeshRenderer>(), nullptr);  // the model's own
    ASSERT_NE(head.GetComponent<eng::world::BlobShadow>(), nullptr);
    EXPECT_FLOAT_EQ(head.GetComponent<eng::world::BlobShadow>()->Radius(), 0.25f);
    // Head has no children in the model, so both of these come from the template, in the order
    // written.
    ASSERT_EQ(head.Children().size(), 2u);
    EXPECT_EQ(head.Child(0).Name(), "Feather");
    // A child added to a node may hold a model of its own (a hat on a head).
    ASSERT_EQ(head.Child(1).Children().size(), 2u);
    EXPECT_EQ(head.Child(1).Child(0).Name(), "Body");
    // The whole tree woke with the template's root.
    EXPECT_TRUE(head.GetComponent<eng::world::MeshRenderer>()->IsActiveAndEnabled());
    // The template places the model; the model's node keeps its own transform below it.
    EXPECT_FLOAT_EQ(thing.Child(0).GetTransform().Position().z, 5 + 3);
}

TEST_F(GltfTemplateTest, ANodesRendererInTheFileChangesTheModelsOneAndASecondIsAdded) {
    // Names no mesh on purpose of the check below: a field left out must keep the value the model
    // gave.
    const json gold = {{"type", "MeshRenderer"},
                       {"fields", {{"ground", true}, {"materials", {{{"name", "Gold"}, {"color", "#FFD700"}}}}}}};
    WriteTemplate({{"name", "Thing"},
                   {"model", "models/thing.gltf"},
                   {"nodes",
                    {{"Body/Head", {{"components", {gold}}}},
                     {"Hat", {{"components", {gold, {{"type", "MeshRenderer"}, {"fields", {{"mesh", "Cube"}}}}}}}}}}});
    auto& thing = eng::Templates::Instantiate("Thing");
    // Body and Head use the same mesh and materials in the model, so the untouched Body shows what
    // Head had before the template changed it.
    const eng::SceneObject& plain = thing.Child(0);
    const eng::SceneObject& head = thing.Child(0).Child(0);
    const eng::SceneObject& hat = thing.Child(1);

    const auto headRenderers = head.GetComponents<eng::world::MeshRenderer>();
    ASSERT_EQ(headRenderers.size(), 1u) << "changed, not doubled";
    const eng::world::MeshRenderer& changed = *headRenderers[0];
    EXPECT_EQ(changed.SharedMesh(), plain.GetComponent<eng::world::MeshRenderer>()->SharedMesh()) << "the mesh kept";
    EXPECT_TRUE(changed.IsGround());
    // The model's mesh has two primitives and so brought two materials, Red and Glass. One left
    // means the written list replaces the old one whole, not slot by slot.
    ASSERT_EQ(changed.SharedMaterials().size(), 1u);
    EXPECT_EQ(changed.SharedMaterial()->Name(), "Gold");
    EXPECT_EQ(plain.GetComponent<eng::world::MeshRenderer>()->SharedMaterial()->Name(), "Red")
        << "other nodes untouched";

    // The model gave the hat one renderer: the first written changes it, the second is new.
    const auto hatRenderers = hat.GetComponents<eng::world::MeshRenderer>();
    ASSERT_EQ(hatRenderers.size(), 2u);
    EXPECT_EQ(hatRenderers[0]->SharedMaterial()->Name(), "Gold");
    // Compares the mesh handles, so the added renderer must hold the very mesh ByName() gives, not
    // an equal one.
    EXPECT_EQ(hatRenderers[1]->SharedMesh(), eng::world::primitives::ByName("Cube").value());
}

TEST_F(GltfTemplateTest, EveryCopyOfTheTemplateSharesTheModelsMeshes) {
    WriteTemplate({{"name", "Thing"}, {"model", "models/thing.gltf"}});
    auto& first = eng::Templates::Instantiate("Thing");
    auto& second = eng::Templates::Instantiate("Thing");
    // The cache knows the model by the path as the template writes it, relative to the content
    // root.
    EXPECT_TRUE(eng::world::Models::IsCached("models/thing.gltf"));
    const auto* a = first.Child(0).GetComponent<eng::world::MeshRenderer>();
    const auto* b = second.Child(0).GetComponent<eng::world::MeshRenderer>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Equal handles mean one mesh in memory; two meshes with the same vertices would fail here.
    EXPECT_EQ(a->SharedMesh(), b->SharedMesh());
}

TEST_F(GltfTemplateTest, MistakesAreNamedByTheTemplateFileAndField) {
    struct Case {
        const char* what;
        json tree;
        std::string expected;
    };
    const std::string file = TemplateFile();
    // Seven of the eight messages start with the template's path and then the field's: keys joined
    // by dots, list positions in brackets, and a node path kept as one key, as in
    // nodes.Body/Head.components[0].fields.mesh. The last starts with the model's own path, since
    // that is the file not found. A near miss like 'Body/Haed' gets a suggestion, 'Tail' gets
    // none.
    const std::vector<Case> cases = {
        {"a misspelt node path",
         {{"name", "Thing"}, {"model", "models/thing.gltf"}, {"nodes", {{"Body/Haed", json::object()}}}},
         file + ": nodes.Body/Haed: no node 'Body/Haed' in models/thing.gltf (did you mean 'Body/Head'?)"},
        {"a node path far from any",
         {{"name", "Thing"}, {"model", "models/thing.gltf"}, {"nodes", {{"Tail", json::object()}}}},
         file + ": nodes.Tail: no node 'Tail' in models/thing.gltf"},
        {"a path with an empty name",
         {{"name", "Thing"}, {"model", "models/thing.gltf"}, {"nodes", {{"Body//Head", json::object()}}}},
         file + ": nodes.Body//Head: 'Body//Head' is not a node path: write the node names from the model's top, "
                "joined by '/'"},
        {"an unknown field of a node",
         {{"name", "Thing"}, {"model", "models/thing.gltf"}, {"nodes", {{"Hat", {{"component", json::array()}}}}}},
         file + ": nodes.Hat.component: unknown field (did you mean 'components'?)"},
        {"a bad field of a node's own renderer",
         {{"name", "Thing"},
          {"model", "models/thing.gltf"},
          {"nodes", {{"Body/Head", {{"components", {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "Cone"}}}}}}}}}}},
         file + ": nodes.Body/Head.components[0].fields.mesh: expected one of Cube, Plane, Sphere, found \"Cone\""},
        {"nodes without a model",
         {{"name", "Thing"}, {"nodes", {{"Hat", json::object()}}}},
         file + ": nodes: nodes name parts of a model: give the object a \"model\" first"},
        {"a model outside the content root",
         {{"name", "Thing"}, {"model", "../thing.gltf"}},
         file +
             ": model: '../thing.gltf' is not a file under the content root; write a path like \"models/fighter.glb\""},
        {"a missing model",
         {{"name", "Thing"}, {"model", "models/none.gltf"}},
         (root / "models/none.gltf").generic_string() + ": file not found"},
    };
    for (const Case& c : cases) {
        WriteTemplate(c.tree);
        // No expected text is empty, so a tree that loads without an error fails too. EXPECT
        // rather than ASSERT lets the remaining cases run, and c.what tells which one failed.
        EXPECT_EQ(LoadError(), c.expected) << c.what;
    }
}

}  // namespace
