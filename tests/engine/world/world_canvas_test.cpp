// A canvas placed in the world (an overhead bar): drawn where the camera puts it, hidden
// by what stands in front of it, over what stands behind it, and nowhere on the screen UI.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../render/pixel_probe.h"
#include "../ui/ui_fixture.h"
#include "engine/log.h"
#include "engine/quality/quality_settings.h"
#include "engine/quality/scaled_drawing.h"
#include "engine/render/render_passes.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/primitives.h"
#include "engine/world/standard_passes.h"
#include "engine/world/world_pass.h"

namespace {
using eng::render::Color;

constexpr Color kSky{90, 150, 230, 255};
constexpr Color kBar{30, 200, 60, 255};
constexpr Color kFill{250, 220, 20, 255};
constexpr Color kCube{200, 40, 40, 255};
constexpr eng::render::Size kScreen{160, 120};

class WorldCanvasTest : public dwtest::UiFixture {
protected:
    WorldCanvasTest()
        : UiFixture(Screen(kScreen.width, kScreen.height)),
          passes(eng::world::StandardPasses(dwtest::kBackground, world, ui)) {
        eng::Log::SetConsoleEnabled(false);
        driver.SetDrawHook([this](eng::render::Renderer& r) { passes.Draw(r); });
        // At z -6 looking along +z: its rotation is the identity, as a bar turned to face it has.
        auto& eye = eng::SceneObject::Create("Camera");
        eye.GetTransform().SetPosition({0, 0, -6});
        camera = &eye.AddComponent<eng::world::Camera>();
        camera->SetBackgroundColor(kSky);

        // 200 × 100 canvas units at 0.01: 2 × 1 in the world, centred on (1, 0.5, 0). Its
        // left half is a fill image over the bar's background.
        bar = &eng::SceneObject::Create("Bar");
        bar->GetTransform().SetPosition({1, 0.5f, 0});
        canvas = &bar->AddComponent<eng::ui::Canvas>();
        canvas->SetRenderMode(eng::ui::RenderMode::WorldSpace);
        canvas->SetWorldUnitsPerCanvasUnit(0.01f);
        bar->AddComponent<eng::RectTransform>().SetSizeDelta({200, 100});
        background = &MakeImage(*bar, "Background", 0, 0, 200, 100, kBar);
        fill = &MakeImage(*bar, "Fill", 0, 0, 100, 100, kFill);
    }
    ~WorldCanvasTest() override { eng::Log::SetConsoleEnabled(true); }

    eng::world::MeshRenderer& MakeCube(glm::vec3 at, float size) {
        auto& object = eng::SceneObject::Create("Cube");
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetLocalScale(glm::vec3(size));
        auto material = std::make_shared<eng::world::Material>("Red");
        material->SetColor(kCube);
        material->SetLit(false);
        auto& renderer = object.AddComponent<eng::world::MeshRenderer>();
        renderer.SetSharedMesh(eng::world::primitives::Cube());
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Where the world point lands on the screen, as pixel coordinates.
    glm::ivec2 Projected(glm::vec3 world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world, kScreen);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    eng::world::WorldPass world;
    eng::render::RenderPasses passes;
    eng::world::Camera* camera = nullptr;
    eng::SceneObject* bar = nullptr;
    eng::ui::Canvas* canvas = nullptr;
    eng::ui::Image* background = nullptr;
    eng::ui::Image* fill = nullptr;
};

TEST_F(WorldCanvasTest, IsDrawnAtItsProjectedPlaceWithItsPictureTheRightWayRound) {
    // By hand: view (1, 0.5, 6), tan 30° = 0.57735, aspect 4:3: x = (1 + 1 / 4.6188) × 80 =
    // 97.3, y = (1 - 0.5 / 3.4641) × 60 = 51.3. The bar spans 2 / 4.6188 × 80 = 34.6 pixels
    // across (80.0…114.6) and 1 / 3.4641 × 60 = 17.3 down (42.7…60.0).
    const glm::ivec2 centre = Projected({1, 0.5f, 0});
    EXPECT_EQ(centre, glm::ivec2(97, 51));
    driver.Step();
    const auto frame = driver.LastFrame();
    EXPECT_EQ(frame.At(2, 2), kSky);
    EXPECT_TRUE(dwtest::Near(frame.At(105, 51), kBar)) << "the right half: the bar's background";
    EXPECT_TRUE(dwtest::Near(frame.At(88, 51), kFill)) << "the left half: the fill, so the picture is not mirrored";
    EXPECT_TRUE(dwtest::Near(frame.At(105, 44), kBar)) << "near the top edge";
    EXPECT_EQ(frame.At(97, 40), kSky) << "above the bar";
    EXPECT_EQ(frame.At(97, 63), kSky) << "below the bar";
    EXPECT_EQ(frame.At(117, 51), kSky) << "right of the bar";
    EXPECT_EQ(frame.At(77, 51), kSky) << "left of the bar";
}

TEST_F(WorldCanvasTest, ACubeInFrontHidesItAndOneBehindDoesNot) {
    struct Case {
        const char* name;
        glm::vec3 at;
        float size;
        Color atCentre;
    };
    // Both cubes cover the bar's centre on the screen; only their distance differs.
    const Case cases[] = {{"in front", {0.5f, 0.25f, -3}, 0.4f, kCube}, {"behind", {2, 1, 6}, 3, kBar}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& cube = MakeCube(c.at, c.size);
        const glm::ivec2 centre = Projected({1.25f, 0.5f, 0});  // in the bar's right half
        EXPECT_TRUE(dwtest::Near(PixelAfterFrame(centre.x, centre.y), c.atCentre));
        // Just above the bar, on the far cube's front face (z 4.5) when it is there.
        const glm::ivec2 above = Projected({2, 2.2f, 4.5f});
        EXPECT_EQ(above, glm::ivec2(99, 38));
        EXPECT_TRUE(dwtest::Near(driver.LastFrame().At(above.x, above.y), c.atCentre == kBar ? kCube : kSky))
            << "above the bar: the far cube, or sky";
        cube.GameObject().SetActive(false);
    }
}

TEST_F(WorldCanvasTest, TheScreenUiNeitherDrawsNorHitsIt) {
    const glm::ivec2 centre = Projected({1.25f, 0.5f, 0});
    camera->SetEnabled(false);  // the world draws nothing: what shows is the screen UI's alone
    EXPECT_EQ(PixelAfterFrame(centre.x, centre.y), dwtest::kBackground);
    EXPECT_EQ(ui.HitTest(glm::vec2(centre)), nullptr);
    EXPECT_EQ(ui.HitTest({10, 10}), nullptr);

    // The same canvas on the screen fills the view and is hit: the checks above can fail.
    canvas->SetRenderMode(eng::ui::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(PixelAfterFrame(150, 5), kBar);
    EXPECT_NE(ui.HitTest({150, 5}), nullptr);
}

TEST_F(WorldCanvasTest, FollowsItsObjectAndGoesWithIt) {
    bar->GetTransform().SetPosition({-1, 0.5f, 0});
    const glm::ivec2 moved = Projected({-0.75f, 0.5f, 0});
    EXPECT_TRUE(dwtest::Near(PixelAfterFrame(moved.x, moved.y), kBar));
    EXPECT_EQ(driver.LastFrame().At(105, 51), kSky) << "nothing left at the old place";
    canvas->SetEnabled(false);
    EXPECT_EQ(PixelAfterFrame(moved.x, moved.y), kSky);
    canvas->SetEnabled(true);
    background->SetColor(kCube);  // drawn afresh each frame
    EXPECT_TRUE(dwtest::Near(PixelAfterFrame(moved.x, moved.y), kCube));
}

TEST_F(WorldCanvasTest, AtHalfTheRenderScaleItIsStillAtItsPlace) {
    // Its picture is drawn while the frame goes into the smaller offscreen picture: drawing
    // must come back there, not to the output.
    const std::vector<eng::quality::QualityPreset> presets{{"Low", 0.5f, 30, 0}};
    eng::quality::QualitySettings settings(presets, 0);
    driver.SetDrawHook(eng::quality::DrawAtRenderScale([this](eng::render::Renderer& r) { passes.Draw(r); }, settings));
    driver.Step();
    const auto frame = driver.LastFrame();
    EXPECT_TRUE(dwtest::Near(frame.At(105, 51), kBar, 12)) << "stretched back to the same place";
    EXPECT_TRUE(dwtest::Near(frame.At(88, 51), kFill, 12));
    EXPECT_TRUE(dwtest::Near(frame.At(20, 100), kSky, 2)) << "the sky around it";
}

TEST_F(WorldCanvasTest, OneWithoutASizeIsLeftOutAndSaidOnce) {
    int errors = 0;
    const int handler = eng::Log::AddHandler([&](const std::string& message, const std::string&, eng::LogType) {
        if (message.find("World canvas 'Bar'") != std::string::npos) ++errors;
    });
    bar->GetComponent<eng::RectTransform>()->SetSizeDelta({0, 100});
    driver.Step();
    driver.Step();
    eng::Log::RemoveHandler(handler);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(driver.LastFrame().At(97, 51), kSky);
}

// Drawing into a picture switches the renderer's target, which is what a frame of bars
// cost: a picture is drawn again only when what it shows changed, and shows the change.
TEST_F(WorldCanvasTest, ItsPictureIsDrawnAgainOnlyOnAFrameWhenSomethingInItChanged) {
    auto& label = MakeBox(*bar, "Name", 0, 0, 200, 40).AddComponent<eng::ui::Label>();
    label.SetText("Brute");
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::size_t redraws;  // over the three frames after it
    };
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"the bar moves in the world", [&] { bar->GetTransform().SetPosition({1.2f, 0.5f, 0}); }, 0},
        {"the fill shrinks", [&] { fill->SetFillAmount(0.66f); }, 1},
        {"the same fill again", [&] { fill->SetFillAmount(0.66f); }, 0},
        {"the text", [&] { label.SetText("Knight"); }, 1},
        {"a colour", [&] { background->SetColor(kCube); }, 1},
        {"the fill hidden", [&] { fill->GameObject().SetActive(false); }, 1},
        {"the fill shown", [&] { fill->GameObject().SetActive(true); }, 1},
        {"the fill's image off", [&] { fill->SetEnabled(false); }, 1},
        {"the hidden fill resized", [&] { fill->GetComponent<eng::RectTransform>()->SetSizeDelta({80, 100}); }, 0},
        {"the fill's image on", [&] { fill->SetEnabled(true); }, 1},
        {"a child resized", [&] { fill->GetComponent<eng::RectTransform>()->SetSizeDelta({60, 100}); }, 1},
        {"the canvas resized", [&] { bar->GetComponent<eng::RectTransform>()->SetSizeDelta({200, 80}); }, 1},
        {"the canvas off and on", [&] {
             canvas->SetEnabled(false);
             driver.Step();
             canvas->SetEnabled(true);
         }, 1},
    };
    const auto& pictures = world.CanvasPictures();
    driver.Step();
    EXPECT_EQ(pictures.Redraws(), 1u) << "drawn once when it first shows";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::size_t before = pictures.Redraws();
        c.apply();
        for (int frame = 0; frame < 3; ++frame) driver.Step();
        EXPECT_EQ(pictures.Redraws() - before, c.redraws);
    }
}

TEST_F(WorldCanvasTest, AKeptPictureShowsTheLastChange) {
    driver.Step();
    fill->SetFillAmount(0.5f);  // the yellow left half shrinks to its left quarter
    driver.Step();
    driver.Step();
    const auto frame = driver.LastFrame();
    EXPECT_TRUE(dwtest::Near(frame.At(84, 51), kFill)) << "inside the shrunk fill";
    EXPECT_TRUE(dwtest::Near(frame.At(93, 51), kBar)) << "where the fill was: the bar's background";
}

TEST_F(WorldCanvasTest, AChangeInOneCanvasRedrawsThatOneAlone) {
    auto& other = eng::SceneObject::Create("OtherBar");
    other.GetTransform().SetPosition({-1, 0.5f, 0});
    auto& otherCanvas = other.AddComponent<eng::ui::Canvas>();
    otherCanvas.SetRenderMode(eng::ui::RenderMode::WorldSpace);
    otherCanvas.SetWorldUnitsPerCanvasUnit(0.01f);
    other.AddComponent<eng::RectTransform>().SetSizeDelta({200, 100});
    MakeImage(other, "Background", 0, 0, 200, 100, kBar);
    driver.Step();
    const auto& pictures = world.CanvasPictures();
    EXPECT_EQ(pictures.Redraws(), 2u);
    fill->SetFillAmount(0.2f);
    driver.Step();
    EXPECT_EQ(pictures.Redraws(), 3u);
}

std::string Text(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// A translucent colour `c` over `under`, as the screen UI would blend it.
Color Over(Color c, Color under) {
    const auto mix = [&](int top, int bottom) {
        return static_cast<std::uint8_t>((top * c.a + bottom * (255 - c.a) + 127) / 255);
    };
    return {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), 255};
}

TEST_F(WorldCanvasTest, TranslucentPixelsShowOverTheWorldAsTheyWouldOverTheScreen) {
    struct Case {
        const char* what;
        Color background, fill;
        Color left, right;  // expected, worked out by blending over the sky by hand
    };
    constexpr Color kGlassBar{30, 200, 60, 128};
    constexpr Color kGlassFill{250, 220, 20, 64};
    const Case cases[] = {
        {"one translucent layer", kGlassBar, kFill, kFill, Over(kGlassBar, kSky)},
        {"translucent over translucent", kGlassBar, kGlassFill, Over(kGlassFill, Over(kGlassBar, kSky)),
         Over(kGlassBar, kSky)},
        {"opaque", kBar, kFill, kFill, kBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        background->SetColor(c.background);
        fill->SetColor(c.fill);
        driver.Step();
        const auto frame = driver.LastFrame();
        // Drawn twice over, the bar's half-transparent green would come out at about a
        // quarter of its strength: (30, 200, 60) at 128 over the sky is (60, 175, 145).
        EXPECT_TRUE(dwtest::Near(frame.At(105, 51), c.right, 3)) << Text(frame.At(105, 51)) << " for " << Text(c.right);
        EXPECT_TRUE(dwtest::Near(frame.At(88, 51), c.left, 3)) << Text(frame.At(88, 51)) << " for " << Text(c.left);
    }
}

}  // namespace
