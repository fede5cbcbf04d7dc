// A fixed scene drawn by the software renderer, checked by its pixels: the sky above the
// horizon, the lit colour of a cube's face at its projected centre, the ground around it
// with the cube's soft shadow, and a big cube behind that the near one covers.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/render/image_file.h"
#include "engine/render/offscreen_target.h"
#include "engine/world/blob_shadow.h"
#include "engine/world/light.h"
#include "engine/world/primitives.h"
#include "engine/world/world_pass.h"
#include "engine/world/world_settings.h"
#include "../render/pixel_probe.h"
#include "../render/temp_dir.h"
#include "world_fixture.h"

namespace {
using eng::render::Color;

constexpr Color kSkyColour{90, 150, 230, 255};
constexpr Color kGrass{60, 160, 60, 255};
constexpr Color kRed{200, 40, 40, 255};
constexpr Color kBlue{40, 40, 200, 255};

class WorldPixelsTest : public dwtest::WorldFixture {
protected:
    WorldPixelsTest() {
        // Sun going down and forward (+z): the cube's front face (normal -z) gets
        // cos 45° = 0.70711 of it. Ambient 51/255 = 0.2.
        auto& sun = eng::SceneObject::Create("Sun");
        sun.GetTransform().LookAt({0, -1, 1});
        sun.AddComponent<eng::world::Light>();
        sun.AddComponent<eng::world::WorldSettings>().SetAmbientColor({51, 51, 51, 255});

        auto& ground = MakeRenderer("Ground", eng::world::primitives::Plane(), {0, 0, 0}, MakeMaterial("Grass", kGrass));
        ground.GetTransform().SetLocalScale(glm::vec3(3));
        ground.SetGround(true);
        // Made first, far behind, three times the size: it must still end up under the near cube.
        auto& back = MakeRenderer("Back", eng::world::primitives::Cube(), {0, 0.5f, 4}, MakeMaterial("Blue", kBlue));
        back.GetTransform().SetLocalScale(glm::vec3(3));
        cube = &MakeRenderer("Cube", eng::world::primitives::Cube(), {0, 0.5f, 0}, MakeMaterial("Red", kRed, true));
        auto& shadow = cube->GameObject().AddComponent<eng::world::BlobShadow>();
        shadow.SetRadius(1.5f);
        shadow.SetOpacity(0.6f);

        camera = &MakeCamera({0, 2, -6}, {0, 0.5f, 0}, 60);
        camera->SetBackgroundColor(kSkyColour);
    }

    eng::render::Image Draw() {
        auto& renderer = target.GetRenderer();
        renderer.BeginFrame();
        renderer.Clear({0, 0, 0, 255});
        pass.Draw(renderer);
        return renderer.ReadPixels();
    }

    eng::render::OffscreenTarget target{160, 120};
    eng::world::WorldPass pass;
    eng::world::MeshRenderer* cube = nullptr;
    eng::world::Camera* camera = nullptr;
};

TEST_F(WorldPixelsTest, SkyCubeAndGroundShowWhereTheCameraPutsThem) {
    const auto image = Draw();
    const eng::render::Size size{160, 120};

    // The camera looks down 14° with 30° above its axis: the top row is sky.
    EXPECT_EQ(image.At(80, 2), kSkyColour);
    EXPECT_EQ(image.At(3, 2), kSkyColour);

    // The cube's centre is what the camera looks at: the middle of the picture, on its
    // front face, red × (0.2 + 0.70711) = (181.4, 36.3, 36.3).
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0.5f, 0}, size);
    EXPECT_NEAR(centre.x, 80, 1e-3);
    EXPECT_NEAR(centre.y, 60, 1e-3);
    const Color face = image.At(80, 60);
    EXPECT_TRUE(dwtest::Near(face, {181, 36, 36, 255})) << int(face.r) << "," << int(face.g) << "," << int(face.b)
                                                        << " (blue would mean the far cube was drawn last)";

    // Just below the cube's front edge the ground is in its shadow: darker grass. A
    // bottom corner, far from the cube, is the grass itself (unlit, so exact).
    const glm::vec3 edge = camera->WorldToScreenPoint({0, 0, -0.5f}, size);
    const Color shaded = image.At(80, static_cast<int>(edge.y) + 4);
    EXPECT_LT(shaded.g, kGrass.g) << "shadowed ground: " << int(shaded.r) << "," << int(shaded.g) << "," << int(shaded.b);
    EXPECT_GT(shaded.g, shaded.r) << "still grass under the shadow";
    EXPECT_EQ(image.At(2, 117), kGrass);
}

TEST_F(WorldPixelsTest, FogTurnsFarGroundToTheFogColour) {
    auto& fog = *eng::world::WorldSettings::Enabled().front();
    fog.SetFog(true);
    fog.SetFogColor({255, 255, 255, 255});
    fog.SetFogRange(0.1f, 0.2f);  // everything beyond 0.2 is all fog
    const auto image = Draw();
    EXPECT_EQ(image.At(2, 117), (Color{255, 255, 255, 255}));
    EXPECT_EQ(image.At(80, 2), kSkyColour) << "the sky is the camera's clear, not a surface: no fog";
}

TEST_F(WorldPixelsTest, ATranslucentFaceShowsWhatIsBehindItAndTheUiAfterStillBlends) {
    cube->SharedMaterial()->SetColor(kRed.WithAlpha(128));
    auto image = Draw();
    // Half of the lit red (181, 36, 36) over half of the unlit blue cube behind (40, 40, 200).
    const Color face = image.At(80, 60);
    EXPECT_TRUE(dwtest::Near(face, {111, 38, 118, 255}, 3)) << int(face.r) << "," << int(face.g) << "," << int(face.b);

    // The pass leaves the renderer blending, as the UI pass after it expects.
    auto& renderer = target.GetRenderer();
    renderer.FillRect({0, 0, 10, 10}, Color{0, 0, 0, 128});
    image = renderer.ReadPixels();
    EXPECT_TRUE(dwtest::Near(image.At(5, 5), {45, 75, 115, 255})) << "half black over the sky";
}

TEST_F(WorldPixelsTest, ATexturedMaterialShowsItsPictureTimesItsColour) {
    dwtest::TempDir root;
    std::filesystem::create_directories(root / "textures");
    eng::render::SavePng(eng::render::Image::Filled(4, 4, {250, 200, 0, 255}), root / "textures/gold.png");
    eng::Content::SetRoot(root.Path());
    auto& material = *cube->SharedMaterial();
    material.SetTexture("textures/gold");
    material.SetColor({255, 255, 255, 255});
    material.SetLit(false);
    const Color face = Draw().At(80, 60);
    EXPECT_TRUE(dwtest::Near(face, {250, 200, 0, 255})) << int(face.r) << "," << int(face.g) << "," << int(face.b);
}

TEST_F(WorldPixelsTest, WithoutACameraTheWorldDrawsNothing) {
    camera->SetEnabled(false);
    const auto image = Draw();
    EXPECT_EQ(image.DistinctColors(2), 1u);
    EXPECT_EQ(image.At(80, 60), (Color{0, 0, 0, 255}));
}

}  // namespace

TEST_F(WorldPixelsTest, InAWideTargetTheCameraFillsOnlyTheGameViewAndTheBarsKeepTheBackdrop) {
    // 320 × 120 with a widest shape of 4:3: the view is 160 × 120 at x 80, the picture of
    // the 160 × 120 target moved right by 80.
    eng::render::OffscreenTarget wide{320, 120};
    auto& renderer = wide.GetRenderer();
    renderer.SetWidestAspect(160.0f / 120.0f);
    renderer.BeginFrame();
    renderer.Clear({0, 0, 0, 255});
    pass.Draw(renderer);
    const auto image = renderer.ReadPixels();
    const Color black{0, 0, 0, 255};
    const auto narrow = Draw();

    for (const int y : {2, 60, 117}) {
        SCOPED_TRACE("row " + std::to_string(y));
        EXPECT_EQ(image.At(40, y), black) << "left bar";
        EXPECT_EQ(image.At(79, y), black) << "left bar's last column";
        EXPECT_EQ(image.At(240, y), black) << "right bar's first column";
        EXPECT_EQ(image.At(300, y), black) << "right bar";
        for (const int x : {0, 3, 80, 156, 159}) {
            EXPECT_TRUE(dwtest::Near(image.At(80 + x, y), narrow.At(x, y))) << "column " << x << " of the view";
        }
    }
}
