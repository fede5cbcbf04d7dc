// Models read from glTF files: nodes, transforms, meshes and materials in the engine's
// terms, the same from text and binary files, and one mesh per file for every copy.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <glm/gtc/epsilon.hpp>

#include "../render/temp_dir.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/scene_object.h"
#include "engine/world/model_cache.h"
#include "gltf_test_model.h"
#include "world_fixture.h"

namespace {
using eng::render::Color;
using eng::world::Model;
using eng::world::Models;

bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-5f)); }

class GltfModelTest : public dwtest::WorldFixture {
protected:
    GltfModelTest() {
        std::filesystem::create_directories(root / "models");
        eng::Content::SetRoot(root.Path());
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    // The model's tree built under a fresh object.
    eng::SceneObject& Build(const std::string& name) {
        auto& holder = eng::SceneObject::Create("Holder");
        eng::world::AddModelNodes(*Models::Load(name), holder);
        return holder;
    }

    dwtest::TempDir root;
    dwtest::GltfTestModel gltf;
};

// Everything the test model says, as the engine must see it (values in gltf_test_model.h).
void ExpectTheTestModel(eng::SceneObject& holder) {
    ASSERT_EQ(holder.Children().size(), 2u);
    eng::SceneObject& body = holder.Child(0);
    eng::SceneObject& hat = holder.Child(1);
    EXPECT_EQ(body.Name(), "Body");
    EXPECT_EQ(hat.Name(), "Hat");
    ASSERT_EQ(body.Children().size(), 1u);
    eng::SceneObject& head = body.Child(0);
    EXPECT_EQ(head.Name(), "Head");

    // glTF's x is mirrored: its +x is the model's left, the engine's -x.
    const auto& t = body.GetTransform();
    EXPECT_TRUE(Near(t.LocalPosition(), {-1, 2, 3}));
    EXPECT_TRUE(Near(t.LocalScale(), {2, 2, 2}));
    // Turned 90° about up: in the file +x goes to -z; mirrored, the engine's right goes to +z.
    EXPECT_TRUE(Near(t.Right(), {0, 0, 1}));
    EXPECT_TRUE(Near(t.Forward(), {-1, 0, 0}));
    EXPECT_TRUE(Near(head.GetTransform().LocalPosition(), {0, 1, 0}));
    EXPECT_TRUE(Near(hat.GetTransform().LocalPosition(), {-0.5f, 0, 0}));
    EXPECT_TRUE(Near(hat.GetTransform().LocalScale(), {1, 1, 1}));

    const auto* renderer = body.GetComponent<eng::world::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto& mesh = *renderer->SharedMesh();
    EXPECT_EQ(mesh.Name(), "Body");
    EXPECT_EQ(mesh.Positions().size(), 9u);  // 3 of the triangle, 6 of the square made flat
    ASSERT_EQ(mesh.SubMeshes().size(), 2u);
    EXPECT_EQ(mesh.SubMeshes()[0].firstIndex, 0u);
    EXPECT_EQ(mesh.SubMeshes()[0].indexCount, 3u);
    EXPECT_EQ(mesh.SubMeshes()[1].firstIndex, 3u);
    EXPECT_EQ(mesh.SubMeshes()[1].indexCount, 6u);
    EXPECT_TRUE(Near(mesh.Positions()[1], {-1, 0, 0}));
    // Corners 1 and 2 swap so the mirrored triangle still faces the file's front (+z).
    EXPECT_EQ(mesh.Indices()[0], 0u);
    EXPECT_EQ(mesh.Indices()[1], 2u);
    EXPECT_EQ(mesh.Indices()[2], 1u);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_TRUE(Near(mesh.Normals()[i], {0, 0, 1})) << "vertex " << i;
    ASSERT_EQ(mesh.Uvs().size(), 9u);
    EXPECT_EQ(mesh.Uvs()[0], glm::vec2(0, 0));  // the triangle has none
    EXPECT_TRUE(mesh.Colors().empty());

    const auto& materials = renderer->SharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->Name(), "Red");
    EXPECT_EQ(materials[0]->GetColor(), (Color{255, 0, 0, 255}));
    EXPECT_TRUE(materials[0]->Lit());
    EXPECT_EQ(materials[1]->Name(), "Glass");
    // Linear 0.5 is sRGB 188; alpha is not a colour and stays linear: 0.5 of 255, rounded.
    EXPECT_EQ(materials[1]->GetColor(), (Color{188, 188, 188, 128}));
    EXPECT_FALSE(materials[1]->Lit());

    const auto* headRenderer = head.GetComponent<eng::world::MeshRenderer>();
    ASSERT_NE(headRenderer, nullptr);
    EXPECT_EQ(headRenderer->SharedMesh(), renderer->SharedMesh());
    EXPECT_EQ(headRenderer->SharedMaterials()[0], materials[0]);

    const auto& brim = *hat.GetComponent<eng::world::MeshRenderer>()->SharedMesh();
    ASSERT_EQ(brim.Colors().size(), 3u);
    // Corners 1 and 2 swapped: the file's white, red, grey come as white, grey, red.
    EXPECT_EQ(brim.Colors()[0], (Color{255, 255, 255, 255}));
    EXPECT_EQ(brim.Colors()[1], (Color{188, 188, 188, 128}));
    EXPECT_EQ(brim.Colors()[2], (Color{255, 0, 0, 255}));
    EXPECT_TRUE(Near(brim.Normals()[0], {0, 1, 0}));  // flat, facing up as in the file
    const auto& hatMaterials = hat.GetComponent<eng::world::MeshRenderer>()->SharedMaterials();
    ASSERT_EQ(hatMaterials.size(), 1u);
    EXPECT_EQ(hatMaterials[0]->Name(), "Default");
    EXPECT_EQ(hatMaterials[0]->GetColor(), (Color{255, 255, 255, 255}));
}

TEST_F(GltfModelTest, ATextFileWithAnEmbeddedBufferReadsEveryNodeMeshAndMaterial) {
    Write("models/thing.gltf", gltf.Text());
    ExpectTheTestModel(Build("models/thing.gltf"));
}

TEST_F(GltfModelTest, ABinaryFileReadsTheSame) {
    Write("models/thing.glb", gltf.Glb());
    ExpectTheTestModel(Build("models/thing.glb"));
}

TEST_F(GltfModelTest, ABufferInAFileBesideTheModelIsReadFromTheContentRoot) {
    Write("models/thing.gltf", gltf.TextWithBufferFile("thing.bin"));
    Write("models/thing.bin", gltf.Bin());
    ExpectTheTestModel(Build("models/thing.gltf"));
}

TEST_F(GltfModelTest, EveryCopyOfAFileSharesItsMeshesAndMaterials) {
    Write("models/thing.gltf", gltf.Text());
    EXPECT_FALSE(Models::IsCached("models/thing.gltf"));
    auto& first = Build("models/thing.gltf");
    EXPECT_TRUE(Models::IsCached("models/thing.gltf"));
    // Changing the file does not change a cached model.
    Write("models/thing.gltf", "not a model any more");
    auto& second = Build("models/thing.gltf");
    auto* a = first.Child(0).GetComponent<eng::world::MeshRenderer>();
    auto* b = second.Child(0).GetComponent<eng::world::MeshRenderer>();
    EXPECT_EQ(a->SharedMesh(), b->SharedMesh());
    EXPECT_EQ(a->SharedMaterials()[0], b->SharedMaterials()[0]);
    // A copy's own material is made on first write and leaves the other copy's alone.
    a->Materials()[0]->SetColor(eng::render::colors::Black);
    EXPECT_EQ(a->SharedMaterials()[0]->Name(), "Red (Instance)");
    EXPECT_EQ(b->SharedMaterials()[0]->GetColor(), (Color{255, 0, 0, 255}));

    Models::ClearCache();
    EXPECT_THROW(Models::Load("models/thing.gltf"), eng::ContentError);
}

TEST_F(GltfModelTest, ABaseColourTextureIsTheSpriteOfItsImageBesideTheModel) {
    gltf.doc["images"] = {{{"uri", "skin.png"}}};
    gltf.doc["textures"] = {{{"source", 0}}};
    gltf.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    Write("models/skin.png", "picture");  // only its existence is checked when the model is read
    Write("models/thing.gltf", gltf.Text());
    auto& holder = Build("models/thing.gltf");
    EXPECT_EQ(holder.Child(0).GetComponent<eng::world::MeshRenderer>()->SharedMaterials()[0]->Texture(), "models/skin");
}

TEST_F(GltfModelTest, AlphaFollowsTheAlphaMode) {
    struct Case {
        const char* mode;
        double factorAlpha;
        double cutoff;
        std::uint8_t alpha;
    };
    for (const Case& c : {Case{"OPAQUE", 0.25, 0.5, 255}, Case{"BLEND", 0.25, 0.5, 64}, Case{"MASK", 0.25, 0.2, 255},
                          Case{"MASK", 0.25, 0.5, 0}}) {
        Models::ClearCache();
        gltf.doc["materials"][0]["alphaMode"] = c.mode;
        gltf.doc["materials"][0]["alphaCutoff"] = c.cutoff;
        gltf.doc["materials"][0]["pbrMetallicRoughness"]["baseColorFactor"] = {1, 0, 0, c.factorAlpha};
        Write("models/thing.gltf", gltf.Text());
        auto& holder = Build("models/thing.gltf");
        EXPECT_EQ(holder.Child(0).GetComponent<eng::world::MeshRenderer>()->SharedMaterials()[0]->GetColor().a, c.alpha)
            << c.mode << " cutoff " << c.cutoff;
    }
}

TEST_F(GltfModelTest, WithoutASceneTheNodesThatAreNoNodesChildAreTheTopNodes) {
    gltf.doc.erase("scene");
    gltf.doc.erase("scenes");
    Write("models/thing.gltf", gltf.Text());
    auto& holder = Build("models/thing.gltf");
    ASSERT_EQ(holder.Children().size(), 2u);
    EXPECT_EQ(holder.Child(0).Name(), "Body");
    EXPECT_EQ(holder.Child(1).Name(), "Hat");
}

}  // namespace
