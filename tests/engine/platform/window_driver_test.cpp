// The window driver on SDL's invisible "dummy" video driver: the same code as
// on a desktop, without needing a display. The real window runs in the
// "window" CTest label under Xvfb.
#include "engine/platform/window_driver.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/platform/platform_error.h"
#include "engine/render/renderer.h"
#include "engine/support/dummy_video_window.h"

namespace {
class WindowDriverOnDummyVideo : public dwtest::OnDummyVideo {
protected:
    // Vertical sync as the driver's default leaves it; the tests run as fast as they can.
    static eng::WindowConfig Small() {
        eng::WindowConfig config = UnpacedWindow();
        // Reads the value from a default-made config instead of writing it out, so the tests
        // follow the default if it changes.
        config.vsync = eng::WindowConfig{}.vsync;
        return config;
    }
};
}  // namespace

TEST_F(WindowDriverOnDummyVideo, OpensAWindowOfTheAskedSize) {
    eng::WindowDriver driver(Small());
    EXPECT_EQ(driver.WindowSize(), (eng::render::Size{90, 160}));
    EXPECT_EQ(driver.GetRenderer().OutputSize(), (eng::render::Size{90, 160}));
    EXPECT_FALSE(driver.RendererName().empty());
}

TEST_F(WindowDriverOnDummyVideo, RunsFramesWithMeasuredClampedTime) {
    auto config = Small();
    config.maxFrameTime = 0.1;
    eng::WindowDriver driver(config);
    EXPECT_EQ(driver.Run(5), 5);
    const auto& time = driver.GetEngine().GetTime();
    EXPECT_EQ(time.frameCount, 5);
    EXPECT_GT(time.unscaledTime, 0);
    // Each step is at most 0.1 s, however long the frame took, so five frames can add up to no
    // more than 0.5 s. Real time has no exact value to compare with, hence the two bounds.
    EXPECT_LE(time.unscaledTime, 5 * 0.1);
}

TEST_F(WindowDriverOnDummyVideo, AFixedFrameTimeIsEveryFramesStepWhateverTheFrameTook) {
    auto config = Small();
    config.frameTime = 0.25;  // far longer than these frames really take
    eng::WindowDriver driver(config);
    driver.Run(4);
    const auto& time = driver.GetEngine().GetTime();
    EXPECT_DOUBLE_EQ(time.unscaledDeltaTime, 0.25);
    // 0.25 and its small multiples are exact in binary, so the four steps sum to 1.0 without
    // rounding.
    EXPECT_DOUBLE_EQ(time.unscaledTime, 4 * 0.25);
}

TEST_F(WindowDriverOnDummyVideo, KeepsTheFrameARunEndedOnForTheScreenshot) {
    eng::WindowDriver driver(Small());
    EXPECT_THROW(driver.LastFrame(), eng::InvalidOperationException);
    driver.SetDrawHook([](eng::render::Renderer& r) { r.Clear({0, 90, 180, 255}); });
    driver.Run(3);
    const auto frame = driver.LastFrame();
    EXPECT_EQ(frame.width, 90);
    EXPECT_EQ(frame.height, 160);
    // The last pixel of a 90 by 160 picture, since both coordinates count from 0; it still has the
    // colour the hook cleared to. More than one colour in the whole then shows that something was
    // drawn over the hook's fill.
    EXPECT_EQ(frame.At(89, 159), (eng::render::Color{0, 90, 180, 255}));
    EXPECT_GT(frame.DistinctColors(3), 1u) << "the overlay is in the picture too";
}

TEST_F(WindowDriverOnDummyVideo, AQuitFromTheSystemEndsTheRun) {
    eng::WindowDriver driver(Small());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit is already queued when the run begins, so the first frame meets it. That frame is
    // still finished and counted, giving 1 of the 50 asked for.
    EXPECT_EQ(driver.Run(50), 1);
    EXPECT_NO_THROW(driver.LastFrame()) << "the frame the quit ended on was kept";
}

TEST_F(WindowDriverOnDummyVideo, KeyEventsFromSdlReachTheInputQueue) {
    eng::WindowDriver driver(Small());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // SDL's key code for the Android back button, which the driver must hand on as Escape.
    key.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&key);
    driver.Step();
    EXPECT_TRUE(driver.Input().KeyWentDown(eng::Key::Escape));
}

// The pacing itself is tested with a fake clock; this only checks the setting takes.
TEST_F(WindowDriverOnDummyVideo, RunsWithoutVsyncAtTheConfiguredTargetFrameRate) {
    auto config = Small();
    config.vsync = false;
    config.targetFps = 100;
    eng::WindowDriver driver(config);
    ASSERT_FALSE(driver.VSyncActive());
    driver.Run(3);
    EXPECT_EQ(driver.GetEngine().GetTime().frameCount, 3);
    EXPECT_EQ(driver.TargetFrameRate(), 100);
}

TEST_F(WindowDriverOnDummyVideo, RejectsBadSettingsNamingTheField) {
    struct Case {
        const char* field;
        void (*change)(eng::WindowConfig&);
    };
    const Case cases[] = {
        {"width", [](eng::WindowConfig& c) { c.width = -1; }},
        {"height", [](eng::WindowConfig& c) { c.height = 0; }},
        {"targetFps", [](eng::WindowConfig& c) { c.targetFps = -30; }},
        {"maxFrameTime", [](eng::WindowConfig& c) { c.maxFrameTime = 0; }},
        {"frameTime", [](eng::WindowConfig& c) { c.frameTime = 0; }},
        {"frameTime", [](eng::WindowConfig& c) { c.frameTime = 2; }},
    };
    for (const auto& c : cases) {
        // A new config for each row, so the named field is the only bad one and an earlier row
        // cannot cause the refusal.
        auto config = Small();
        c.change(config);
        try {
            eng::WindowDriver driver(config);
            ADD_FAILURE() << "accepted a bad " << c.field;
        } catch (const std::invalid_argument& e) {
            // The search minds case, so a message about maxFrameTime does not pass for one about
            // frameTime.
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    eng::WindowDriver driver(Small());
    EXPECT_THROW(driver.SetTargetFrameRate(5000), std::invalid_argument);
}

TEST(WindowDriverWithoutDisplay, RefusesSdlsInvisibleFallbackWhenNobodyAskedForIt) {
    // With no display at all SDL would quietly pick an invisible window; the
    // player must hear that there is no display instead.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    // Copies the values before they are unset, because the pointers may no longer lead to the old
    // text afterwards. From then on the pointers only tell whether a variable was set.
    const std::string savedDisplay = display ? display : "", savedWayland = wayland ? wayland : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    try {
        eng::WindowDriver driver;
        ADD_FAILURE() << "a window was opened without a display";
    } catch (const eng::NoDisplayError& e) {
        // rfind from position 0 can match only at the start, so this asks that the message begins
        // with the advice.
        EXPECT_EQ(std::string(e.what()).rfind("No display: run with --headless, or set DISPLAY", 0), 0u) << e.what();
    }
    // Puts back only what was set, for the tests that run later in this process; a variable that
    // was absent stays absent rather than becoming an empty one.
    if (display) ::setenv("DISPLAY", savedDisplay.c_str(), 1);
    if (wayland) ::setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}
