/*
 * Checks the game object against a headless or dummy-video driver: it starts once, paints
 * background, world and UI in that order, and passes quality settings on to the driver. A test
 * builds a driver, puts a game on it, steps some frames and then reads pixels or pacing back from
 * the driver. The quality tests share a fixture whose probe graphic records the output size at
 * draw time, which is how a change of render scale becomes visible. Several tests destroy the game
 * or the settings early, because each holds a link to the other that has to be undone in either
 * order.
 */
#include "app/game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/boot.h"
#include "engine/exceptions.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/window_driver.h"
#include "engine/support/dummy_video_window.h"
#include "engine/quality/quality_settings.h"
#include "engine/quality/recording_frame_pacing.h"
#include "engine/render/debug_overlay.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "support/shipped_content.h"

namespace {
// The bottom right pixel is (59, 99), and halving both sides gives a whole 30 x 50.
eng::HeadlessConfig Small() {
    eng::HeadlessConfig config;
    config.width = 60;
    config.height = 100;
    return config;
}
}  // namespace

TEST(Game, BootRunsTheStartupOnceWithTheGamesContext) {
    eng::HeadlessDriver driver(Small());
    duelwise::Game game(driver, {"/data", "/content"});
    int calls = 0;
    // Addresses are compared, not values, so the context has to refer to the driver's own overlay
    // and input and not to copies.
    game.Boot([&](duelwise::GameContext& context) {
        ++calls;
        EXPECT_EQ(&context.driver, &driver);
        EXPECT_EQ(&context.overlay, &driver.Overlay());
        EXPECT_EQ(&context.input, &driver.Input());
        EXPECT_EQ(context.dataDir, "/data");
        EXPECT_EQ(context.contentDir, "/content");
        EXPECT_EQ(driver.FramesRun(), 0) << "before the first frame";
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(game.Booted());
    // The second startup does not touch the counter, so the check below shows that the refused
    // call did not run the first startup again.
    EXPECT_THROW(game.Boot([](duelwise::GameContext&) {}), eng::InvalidOperationException);
    EXPECT_EQ(calls, 1);
}

TEST(Game, RefusesToRunBeforeBootOrToBootWithNothing) {
    eng::HeadlessDriver driver(Small());
    duelwise::Game game(driver, {});
    // Neither refusal may leave the game half started: after both throws it still counts as not
    // booted.
    EXPECT_THROW(game.Run(1), eng::InvalidOperationException);
    EXPECT_THROW(game.Boot(nullptr), eng::ArgumentNullException);
    EXPECT_FALSE(game.Booted());
}

TEST(Game, DrawsItsBackgroundEveryFrame) {
    eng::HeadlessDriver driver(Small());
    duelwise::Game game(driver, {});
    game.Boot([](duelwise::GameContext&) {});
    EXPECT_EQ(game.Run(2), 2);
    const auto frame = driver.LastFrame();
    // The last pixel of the 60 x 100 frame, so a fill that stops short of the right or bottom edge
    // fails here.
    EXPECT_EQ(frame.At(59, 99), duelwise::Game::kBackground);
}

// The bars beside a wide view and the fade that hands the loading screen over to the lobby
// are one colour, so neither shows as a seam around the game.
TEST(Game, ItsBackgroundIsTheIndigoTheGameFadesThrough) {
    // A file that cannot be opened reads as empty input, on which the parser throws, so a missing
    // scene fails the test.
    std::ifstream file(managers_test::ShippedContent() / "scenes" / "Game.json");
    const auto scene = nlohmann::json::parse(file);
    // Stays empty when no StaticCanvas has a Fade child with an Image, and the length check below
    // then reports it.
    std::string fade;
    for (const auto& root : scene.at("objects")) {
        if (root.at("name") != "StaticCanvas") continue;
        for (const auto& child : root.at("children")) {
            if (child.at("name") != "Fade") continue;
            for (const auto& component : child.at("components")) {
                if (component.at("type") == "Image") fade = component.at("fields").at("color");
            }
        }
    }
    ASSERT_EQ(fade.size(), 7u) << "the fade layer's colour as #RRGGBB: '" << fade << "'";
    // Reads two hex digits from the given offset; offset 0 is the '#'. In "#1A2B3C", channel(1)
    // takes "1A" and gives 26. The length check above has to come first, since substr throws on an
    // offset past the end. The string carries no alpha, so 255 is filled in below.
    const auto channel = [&](int at) { return static_cast<std::uint8_t>(std::stoi(fade.substr(at, 2), nullptr, 16)); };
    EXPECT_EQ(duelwise::Game::kBackground, (eng::render::Color{channel(1), channel(3), channel(5), 255}));
}

TEST(Game, DrawsTheWorldOverTheBackgroundAndTheUiOverTheWorld) {
    eng::HeadlessDriver driver(Small());
    // Hidden so that nothing the overlay draws can land on the sampled pixels.
    driver.Overlay().SetVisible(false);
    duelwise::Game game(driver, {});
    game.Boot([](duelwise::GameContext&) {});
    constexpr eng::render::Color kSky{90, 150, 230, 255};
    eng::SceneObject::Create("Camera").AddComponent<eng::world::Camera>().SetBackgroundColor(kSky);
    auto& canvas = eng::SceneObject::Create("Canvas");
    canvas.AddComponent<eng::ui::Canvas>();
    auto& bar = eng::SceneObject::Create("Bar", &canvas);
    auto& rect = bar.AddComponent<eng::RectTransform>();
    // Anchors from (0, 0) to (1, 0) stretch the bar along the bottom edge, and the pivot at y 0
    // makes it grow upwards. Layout y counts up from the bottom while frame rows count down from
    // the top, so the bar covers rows 90 to 99: row 95 is in it and row 20 is sky.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, 10});  // the bottom 10 pixels
    constexpr eng::render::Color kBar{250, 20, 20, 255};
    bar.AddComponent<eng::ui::Image>().SetColor(kBar);
    game.Run(1);
    const auto frame = driver.LastFrame();
    EXPECT_EQ(frame.At(30, 20), kSky) << "the camera's sky over the game's background";
    EXPECT_EQ(frame.At(30, 95), kBar) << "the UI on top of the world";
}

TEST(Game, LeavesNoDrawHookBehind) {
    eng::HeadlessDriver driver(Small());
    driver.Overlay().SetVisible(false);
    {
        // Neither booted nor run, so the test covers what construction alone attaches to the
        // driver. The driver has to outlive the game for the step that follows.
        duelwise::Game game(driver, {});
    }
    driver.Step();
    EXPECT_EQ(driver.LastFrame().At(0, 0), (eng::render::Color{0, 0, 0, 255})) << "the game's hook went with it";
}

namespace {

using eng::HeadlessPacing;
using eng::quality::QualitySettings;
using eng::render::Size;

// Indexes into kPresets, so they have to follow its order.
constexpr int kLow = 0;
constexpr int kHigh = 1;
// Low halves 60 x 100 to 30 x 50 and caps the rate at 30, which the tests read back as the first
// value of HeadlessPacing. High keeps the full size, and its 0 means no cap.
const std::vector<eng::quality::QualityPreset> kPresets{{"Low", 0.5f, 30, 0}, {"High", 1.0f, 0, 0}};
constexpr Size kFullSize{60, 100};  // Small()
constexpr Size kHalfSize{30, 50};

// A UI graphic that notes the size of the picture it is drawn on.
class DrawnSizeProbe final : public eng::ui::Graphic {
public:
    // The vector is borrowed and has to outlive every draw of the probe.
    explicit DrawnSizeProbe(std::vector<Size>& sizes) : _sizes(sizes) {}
    void Draw(eng::render::Renderer& renderer, eng::ui::SpriteCache&, const eng::ui::Placement&) const override {
        _sizes.push_back(renderer.OutputSize());
    }

private:
    std::vector<Size>& _sizes;
};

// A game on a small headless screen whose UI holds one DrawnSizeProbe over the screen,
// and settings that start at High. Both are held by pointer so a test can drop either first.
class GameWithQualitySettings : public ::testing::Test {
protected:
    // The game is never booted here, so tests draw by stepping the driver; Game::Run would throw.
    GameWithQualitySettings()
        : driver(Small()),
          game(std::make_unique<duelwise::Game>(driver, duelwise::GamePaths{})),
          settings(std::make_unique<QualitySettings>(kPresets, kHigh)) {
        driver.Overlay().SetVisible(false);
        auto& canvas = eng::SceneObject::Create("Canvas");
        canvas.AddComponent<eng::ui::Canvas>();
        auto& probe = eng::SceneObject::Create("Probe", &canvas);
        auto& rect = probe.AddComponent<eng::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        probe.AddComponent<DrawnSizeProbe>(drawnSizes);
    }

    // The output size the UI saw while the next frame was drawn.
    Size SizeTheUiIsDrawnOn() {
        // Forgets earlier frames, so the count below covers just this step. The empty case is
        // handled on return because a failed EXPECT carries on, and back() on an empty vector is
        // undefined.
        drawnSizes.clear();
        driver.Step();
        EXPECT_EQ(drawnSizes.size(), 1u) << "the UI draws once a frame";
        return drawnSizes.empty() ? Size{} : drawnSizes.back();
    }

    // Declaration order matters: the game is built on the driver, so the driver comes first and is
    // destroyed after it.
    std::vector<Size> drawnSizes;
    eng::HeadlessDriver driver;
    std::unique_ptr<duelwise::Game> game;
    std::unique_ptr<QualitySettings> settings;
};

TEST_F(GameWithQualitySettings, EachPresetSetsTheSizeTheUiIsDrawnAtAndTheDriversPacing) {
    struct Case {
        int preset;
        Size drawnAt;
        HeadlessPacing pacing;
    };
    // In this order, so going back to High shows the scaled path is left again.
    const Case cases[] = {{kHigh, kFullSize, {0, 0}}, {kLow, kHalfSize, {30, 0}}, {kHigh, kFullSize, {0, 0}}};
    game->UseQualitySettings(*settings);
    for (const auto& c : cases) {
        SCOPED_TRACE(kPresets[c.preset].name);
        settings->SetQualityLevel(c.preset);
        // This call also steps the frame that the background check below reads. That frame stays
        // 60 x 100 even when the UI is drawn at 30 x 50, so pixel (59, 99) exists for both
        // presets.
        EXPECT_EQ(SizeTheUiIsDrawnOn(), c.drawnAt);
        EXPECT_EQ(driver.FramePacing(), c.pacing);
        EXPECT_EQ(driver.LastFrame().At(59, 99), duelwise::Game::kBackground) << "the background still fills the frame";
    }
}

TEST_F(GameWithQualitySettings, ASecondCallTakesTheDriverAwayFromTheFirstSettings) {
    QualitySettings second(kPresets, kHigh);
    game->UseQualitySettings(*settings);
    game->UseQualitySettings(second);
    // If the first settings were still connected, this would give 30 x 50 and a cap of 30.
    settings->SetQualityLevel(kLow);
    EXPECT_EQ(SizeTheUiIsDrawnOn(), kFullSize);
    EXPECT_EQ(driver.FramePacing(), (HeadlessPacing{0, 0}));
    EXPECT_EQ(settings->FramePacing(), nullptr);

    second.SetQualityLevel(kLow);
    EXPECT_EQ(SizeTheUiIsDrawnOn(), kHalfSize);
    EXPECT_EQ(driver.FramePacing(), (HeadlessPacing{30, 0}));
    game.reset();  // before `second` goes
}

// The lifecycle: a Game and its settings may go in either order (both run under ASan in CI).
TEST_F(GameWithQualitySettings, SettingsDestroyedFirstLeaveTheFrameAtFullSizeAndTheDriverAtTheirLastPacing) {
    game->UseQualitySettings(*settings);
    settings->SetQualityLevel(kLow);
    // Fatal on purpose: unless the frame was at half size first, finding full size later would
    // prove nothing.
    ASSERT_EQ(SizeTheUiIsDrawnOn(), kHalfSize);
    settings.reset();
    EXPECT_EQ(SizeTheUiIsDrawnOn(), kFullSize);
    // The size falls back with the settings gone, but the cap already handed to the driver stays
    // until something sets another.
    EXPECT_EQ(driver.FramePacing(), (HeadlessPacing{30, 0}));
    game.reset();  // must not reach for the settings that are gone
    driver.Step();
}

TEST_F(GameWithQualitySettings, AGameDestroyedFirstTakesItsPacingOffTheSettings) {
    game->UseQualitySettings(*settings);
    game.reset();
    EXPECT_EQ(settings->FramePacing(), nullptr);
    settings->SetQualityLevel(kLow);  // would call into the game's freed pacing
    // Still the uncapped pacing of High: the change to Low no longer reaches the driver.
    EXPECT_EQ(driver.FramePacing(), (HeadlessPacing{0, 0}));
}

TEST_F(GameWithQualitySettings, AGameLeavesAPacingAttachedAfterItsOwnInPlace) {
    dwtest::RecordingFramePacing later;
    game->UseQualitySettings(*settings);
    // Replaces the pacing the game attached. On its way out the game may clear only its own, so
    // this one has to survive the reset below.
    settings->SetFramePacing(&later);
    game.reset();
    EXPECT_EQ(settings->FramePacing(), &later);
    // The fixture's settings outlive this test's local pacing, so the pointer is taken back before
    // it dangles.
    settings->SetFramePacing(nullptr);
}

using GameOnDummyVideo = dwtest::OnDummyVideo;

TEST_F(GameOnDummyVideo, APresetsFrameRateCapBecomesTheWindowsTargetFrameRate) {
    eng::WindowDriver driver(UnpacedWindow());
    QualitySettings settings(kPresets, kHigh);
    // Declared last, so it is destroyed before the settings and the driver it uses.
    duelwise::Game game(driver, {});
    game.UseQualitySettings(settings);
    EXPECT_EQ(driver.TargetFrameRate(), 0);
    settings.SetQualityLevel(kLow);
    EXPECT_EQ(driver.TargetFrameRate(), 30);
    EXPECT_FALSE(driver.VSyncActive());
}

}  // namespace
