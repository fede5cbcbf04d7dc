// The frame as a list of passes: drawn by their order keys, and the game's standard list
// (background, the world's cameras by depth, the UI) drawn whole at the render scale.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/exceptions.h"
#include "engine/platform/headless_driver.h"
#include "engine/quality/quality_settings.h"
#include "engine/quality/scaled_drawing.h"
#include "engine/render/render_passes.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "engine/world/standard_passes.h"
#include "engine/world/world_pass.h"

namespace {
using eng::render::Color;
using eng::render::RenderPasses;
using eng::render::Size;

// The standard list clears to this colour, and RecordingBackend and the render scale test compare
// pixels with it exactly.
constexpr Color kBackground{24, 28, 44, 255};

// The pass keeps a reference to `log` but its own copy of `what`, so the log has to outlive every
// pass made here.
RenderPasses::Pass Note(std::vector<std::string>& log, std::string what) {
    return [&log, what](eng::render::Renderer&) { log.push_back(what); };
}

TEST(RenderPasses, DrawsByOrderKeyAndEqualKeysInTheOrderAdded) {
    std::vector<std::string> log;
    RenderPasses passes;
    // The keys are added out of order, so neither the names nor the drawing can match `expected`
    // just by following the order of the calls.
    passes.Add(eng::render::kUiPass, "UI", Note(log, "UI"));
    passes.Add(eng::render::kWorldPass, "World", Note(log, "World"));
    passes.Add(eng::render::kUiPass + 1, "Overlay", Note(log, "Overlay"));
    passes.Add(eng::render::kBackgroundPass, "Background", Note(log, "Background"));
    passes.Add(eng::render::kWorldPass, "Effects", Note(log, "Effects"));  // same key as the world: after it
    const std::vector<std::string> expected{"Background", "World", "Effects", "UI", "Overlay"};
    EXPECT_EQ(passes.Names(), expected);
    // Names() shows only the stored order; drawing with a real renderer shows that the callbacks
    // run in that order too.
    eng::HeadlessDriver driver;
    passes.Draw(driver.GetRenderer());
    EXPECT_EQ(log, expected);

    EXPECT_TRUE(passes.Remove("Effects"));
    EXPECT_FALSE(passes.Remove("Effects"));
    EXPECT_EQ(passes.Names(), (std::vector<std::string>{"Background", "World", "UI", "Overlay"}));
}

TEST(RenderPasses, RefusesAnEmptyPassAnUnnamedOneAndASecondOfTheSameName) {
    std::vector<std::string> log;
    RenderPasses passes;
    passes.Add(0, "World", Note(log, "World"));
    EXPECT_THROW(passes.Add(0, "Empty", nullptr), eng::ArgumentNullException);
    EXPECT_THROW(passes.Add(0, "", Note(log, "x")), std::invalid_argument);
    // A different order key does not make a repeated name acceptable, since Remove finds a pass by
    // its name alone.
    EXPECT_THROW(passes.Add(5, "World", Note(log, "x")), std::invalid_argument);
    EXPECT_EQ(passes.Names(), std::vector<std::string>{"World"});
}

// The world's backend noting each camera it draws for, the picture's size and whether the
// background was there before it.
class RecordingBackend final : public eng::world::IWorldBackend {
public:
    RecordingBackend(std::vector<std::string>& log, std::vector<Size>& sizes) : _log(log), _sizes(sizes) {}
    eng::world::DrawStats Draw(const eng::world::WorldFrame& frame, eng::render::Renderer& renderer) override {
        // Reads back a pixel of the picture being drawn on. This backend paints nothing itself, so
        // the second and third cameras still find the background there.
        const bool cleared = renderer.ReadPixels().At(0, 0) == kBackground;
        // The field of view serves as the camera's name in the log; the cast turns 10.0 into "10".
        _log.push_back("camera " + std::to_string(static_cast<int>(frame.fieldOfView)) +
                       (cleared ? " over the background" : " without it"));
        _sizes.push_back(renderer.OutputSize());
        return {};
    }

private:
    std::vector<std::string>& _log;
    std::vector<Size>& _sizes;
};

// A UI graphic noting that the UI was drawn, and on what size.
class UiProbe final : public eng::ui::Graphic {
public:
    UiProbe(std::vector<std::string>& log, std::vector<Size>& sizes) : _log(log), _sizes(sizes) {}
    // Draw is const but can still write to the log, because the members are references and
    // constness does not reach the vectors behind them.
    void Draw(eng::render::Renderer& renderer, eng::ui::SpriteCache&, const eng::ui::Placement&) const override {
        _log.push_back("UI");
        _sizes.push_back(renderer.OutputSize());
    }

private:
    std::vector<std::string>& _log;
    std::vector<Size>& _sizes;
};

class StandardFrame : public ::testing::Test {
protected:
    // The initializers run in the order the members are declared. RecordingBackend stores
    // references to `log` and `sizes`, and the passes are built from `world` and `ui`, so those
    // members must stay declared ahead of their users.
    StandardFrame()
        : driver(Config()),
          ui(driver),
          world(std::make_unique<RecordingBackend>(log, sizes)),
          passes(eng::world::StandardPasses(kBackground, world, ui)) {
        driver.Overlay().SetVisible(false);
        // Cameras told apart by their fields of view; made out of depth order.
        for (const auto& [fov, depth] : {std::pair{30.0f, 5.0f}, {10.0f, -2.0f}, {20.0f, 0.0f}}) {
            // Creation order is 30, 10, 20 with depths 5, -2, 0. Sorting by depth gives 10, 20,
            // 30, so the expected log cannot come from creation order.
            auto& camera = eng::SceneObject::Create("Camera").AddComponent<eng::world::Camera>();
            camera.SetFieldOfView(fov);
            camera.SetDepth(depth);
        }
        auto& canvas = eng::SceneObject::Create("Canvas");
        canvas.AddComponent<eng::ui::Canvas>();
        auto& probe = eng::SceneObject::Create("Probe", &canvas);
        probe.AddComponent<eng::RectTransform>();
        probe.AddComponent<UiProbe>(log, sizes);
    }
    // Static because the initializer list calls it before any member is built.
    static eng::HeadlessConfig Config() {
        eng::HeadlessConfig config;
        config.width = 64;
        config.height = 32;
        return config;
    }

    std::vector<std::string> log;
    std::vector<Size> sizes;
    eng::HeadlessDriver driver;
    eng::ui::UiSystem ui;
    eng::world::WorldPass world;
    RenderPasses passes;
};

TEST_F(StandardFrame, IsTheBackgroundThenEachCameraByDepthThenTheUi) {
    EXPECT_EQ(passes.Names(), (std::vector<std::string>{"Background", "World", "UI"}));
    driver.SetDrawHook([this](eng::render::Renderer& r) { passes.Draw(r); });
    driver.Step();
    // The whole log is compared, so this also shows that one step draws each camera and the UI
    // exactly once.
    EXPECT_EQ(log, (std::vector<std::string>{"camera 10 over the background", "camera 20 over the background",
                                             "camera 30 over the background", "UI"}));
}

TEST_F(StandardFrame, IsDrawnWholeAtTheRenderScale) {
    // The 0.5 is the render scale: the 64 × 32 output becomes a picture of 32 × 16.
    const std::vector<eng::quality::QualityPreset> presets{{"Low", 0.5f, 30, 0}};
    eng::quality::QualitySettings settings(presets, 0);
    driver.SetDrawHook(eng::quality::DrawAtRenderScale([this](eng::render::Renderer& r) { passes.Draw(r); }, settings));
    driver.Step();
    // The count is asserted first: with nothing recorded, the loop below would pass without
    // checking anything and log.front() would be undefined.
    ASSERT_EQ(sizes.size(), 4u) << "three cameras and the UI";
    for (const Size& s : sizes) EXPECT_EQ(s, (Size{32, 16})) << "every pass draws on the half-size picture";
    EXPECT_EQ(log.front(), "camera 10 over the background") << "the background was cleared on that picture too";
    // Pixel (63, 31) is the last one of the output and lies outside a 32 × 16 area, so it has the
    // background colour only if the small picture was enlarged to fill the frame.
    EXPECT_EQ(driver.LastFrame().At(63, 31), kBackground) << "stretched over the whole output";
}

}  // namespace
