// Unloading what no scene uses: textures no image or material names, models no renderer
// shows, resources only their cache holds; what is still in use stays loaded.
#include "engine/world/unused_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../render/temp_dir.h"
#include "../ui/ui_fixture.h"
#include "engine/content/content.h"
#include "engine/content/resources.h"
#include "engine/render/image_file.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/model_cache.h"
#include "gltf_test_model.h"

namespace {

using eng::world::Models;

// Every test loads assets from a temporary content folder, drops some of their users, then unloads
// and compares the report with what the caches still hold. The fixture writes small pictures, two
// models and two JSON files, and points the content root at them. What counts as a user differs by
// kind: an image or a material for a texture, a mesh renderer for a model, a live handle for a
// resource.
class UnusedAssetsTest : public dwtest::UiFixture {
protected:
    UnusedAssetsTest() : canvas(MakeCanvas("Canvas")) {
        // The folders come first, because an ofstream does not create them and would fail without
        // a word.
        std::filesystem::create_directories(content / "sprites");
        std::filesystem::create_directories(content / "models");
        std::filesystem::create_directories(content / "config");
        // 4 × 4 and 8 × 2 pixels: 64 bytes each at four bytes a pixel.
        eng::render::SavePng(eng::render::Image::Filled(4, 4, {0, 200, 100, 255}), content / "sprites/leaf.png");
        eng::render::SavePng(eng::render::Image::Filled(8, 2, {90, 90, 90, 255}), content / "sprites/stone.png");
        eng::render::SavePng(eng::render::Image::Filled(2, 2, {200, 0, 0, 255}), content / "sprites/brick.png");
        // The temporary stream closes at the end of its statement, so the text is on disk before
        // anything loads it. Both models have the same text and differ only by path.
        std::ofstream(content / "models/kept.gltf") << gltf.Text();
        std::ofstream(content / "models/dropped.gltf") << gltf.Text();
        std::ofstream(content / "config/kept.json") << "{}";
        std::ofstream(content / "config/dropped.json") << "{}";
        eng::Content::SetRoot(content.Path());
    }

    eng::world::UnloadReport Unload() { return eng::world::UnloadUnusedAssets(driver.GetEngine()); }

    dwtest::TempDir content;
    dwtest::GltfTestModel gltf;
    eng::SceneObject& canvas;
};

TEST_F(UnusedAssetsTest, ATextureOfADestroyedImageIsReleasedAndOneStillShownStays) {
    MakeImage(canvas, "Leaf", 0, 0, 40, 40, {255, 255, 255, 255}).SetSprite("sprites/leaf");
    auto& stone = MakeImage(canvas, "Stone", 50, 0, 40, 40, {255, 255, 255, 255});
    stone.SetSprite("sprites/stone");
    driver.Step();  // both pictures are loaded by drawing them
    ASSERT_EQ(ui.Sprites().Size(), 2u);

    driver.GetEngine().Destroy(stone.GameObject());
    // A frame runs between destroying the image and unloading, so the unload looks at an engine
    // that has already stepped without it.
    driver.Step();
    const auto report = Unload();

    EXPECT_EQ(report.textures.count, 1u);
    // The stone's 8 × 2 × 4 bytes. The leaf's picture is just as large, so this number alone does
    // not tell which of them went.
    EXPECT_EQ(report.textures.bytes, 64u);
    EXPECT_EQ(ui.Sprites().Size(), 1u);
    EXPECT_EQ(Unload().textures.count, 0u) << "the leaf is still shown";
}

TEST_F(UnusedAssetsTest, AnInactiveImageAndAMaterialTextureStillCountAsUsed) {
    auto& hidden = MakeImage(canvas, "Hidden", 0, 0, 40, 40, {255, 255, 255, 255});
    hidden.SetSprite("sprites/leaf");
    driver.Step();
    // Hidden only after the step above has drawn it, since the picture has to be in the cache for
    // the unload to have something to spare.
    hidden.GameObject().SetActive(false);
    ASSERT_EQ(ui.Sprites().Size(), 1u);

    // A world texture is looked up in the same caches by its sprite name.
    auto& brick = eng::SceneObject::Create("Brick");
    auto material = std::make_shared<eng::world::Material>("Brick");
    material->SetTexture("sprites/brick");
    brick.AddComponent<eng::world::MeshRenderer>().SetSharedMaterial(material);
    // Asked directly, because no frame is drawn after the brick is made: its texture never enters
    // the cache, and the unload's count could not show that the material uses it.
    const auto inUse = eng::world::SpritesInUse(driver.GetEngine());
    EXPECT_EQ(inUse.count("sprites/leaf"), 1u);
    EXPECT_EQ(inUse.count("sprites/brick"), 1u);

    EXPECT_EQ(Unload().textures.count, 0u);
    EXPECT_EQ(ui.Sprites().Size(), 1u);
}

TEST_F(UnusedAssetsTest, AModelIsReleasedOnlyOnceNoRendererShowsItsMeshes) {
    auto& kept = eng::SceneObject::Create("Kept");
    // The result of the load is not kept past this statement, so from here on the renderers under
    // the object are what keep the model in use.
    eng::world::AddModelNodes(*Models::Load("models/kept.gltf"), kept);
    auto& dropped = eng::SceneObject::Create("Dropped");
    eng::world::AddModelNodes(*Models::Load("models/dropped.gltf"), dropped);
    EXPECT_EQ(Unload().models.count, 0u) << "both are shown";

    driver.GetEngine().Destroy(dropped);
    driver.Step();
    const auto report = Unload();

    EXPECT_EQ(report.models.count, 1u);
    EXPECT_GT(report.models.bytes, 0u);
    EXPECT_FALSE(Models::IsCached("models/dropped.gltf"));
    EXPECT_TRUE(Models::IsCached("models/kept.gltf"));
}

TEST_F(UnusedAssetsTest, AResourceSomeoneHoldsStaysAndAForgottenOneIsReleased) {
    // The handle has to live until after the unload; the next line lets its own go at once, and
    // that is the whole difference between the two files.
    const auto held = eng::Resources::LoadJson("config/kept");
    eng::Resources::LoadJson("config/dropped");
    const auto report = Unload();
    EXPECT_EQ(report.resources.count, 1u);
    EXPECT_TRUE(eng::Resources::IsCached<const nlohmann::json>("config/kept"));
    EXPECT_FALSE(eng::Resources::IsCached<const nlohmann::json>("config/dropped"));
    EXPECT_EQ(report.Total().count, report.textures.count + report.models.count + report.resources.count);
}

}  // namespace
