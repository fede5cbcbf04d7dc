/*
 * Runs the engine without a window and checks what a number of frames leaves behind: counts and
 * times, the frame in which a quit or an input event takes effect, and the pixels of the last
 * picture. A test builds a driver from a small config, moves it on with Step or Run, then reads
 * the results through the engine, LastFrame or the log. The driver, its input queue and its engine
 * are current from construction until destruction, so each driver lives in a local scope and
 * leaves nothing to the next test.
 */
#include "engine/platform/headless_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/render/image_file.h"
#include "engine/render/renderer.h"
#include "../render/temp_dir.h"

using eng::HeadlessDriver;
using eng::render::Color;

namespace {

// Sets the size only, so the frame time keeps its default, which the tests below expect to be 1/60
// s. The last pixel of this picture is (63, 95).
eng::HeadlessConfig Small() {
    eng::HeadlessConfig config;
    config.width = 64;
    config.height = 96;
    return config;
}
}  // namespace

TEST(HeadlessDriver, RunsTheAskedNumberOfFramesWithFixedTime) {
    HeadlessDriver driver(Small());
    EXPECT_EQ(driver.Run(30), 30);
    const auto& time = driver.GetEngine().GetTime();
    EXPECT_EQ(time.frameCount, 30);
    EXPECT_EQ(driver.FramesRun(), 30);
    // Thirty frames of 1/60 s come to 0.5 s. The totals get a tolerance because 1/60 has no exact
    // binary form.
    EXPECT_NEAR(time.unscaledTime, 30.0 / 60, 1e-9);
    EXPECT_NEAR(time.time, 30.0 / 60, 1e-9);
    EXPECT_DOUBLE_EQ(time.unscaledDeltaTime, 1.0 / 60);
    EXPECT_NEAR(driver.Fps(), 60, 1e-6);
}

TEST(HeadlessDriver, StepsOneFrameAtATime) {
    HeadlessDriver driver(Small());
    driver.Step();
    driver.Step();
    EXPECT_EQ(driver.GetEngine().GetTime().frameCount, 2);
    // Run returns the frames of this call alone, here 3, while the engine's own count goes on from
    // 2 to 5.
    EXPECT_EQ(driver.Run(3), 3);
    EXPECT_EQ(driver.GetEngine().GetTime().frameCount, 5);
    EXPECT_NEAR(driver.GetEngine().GetTime().time, 5.0 / 60, 1e-9);
}

TEST(HeadlessDriver, FrameTimeIsConfigurable) {
    auto config = Small();
    config.frameTime = 0.05;
    HeadlessDriver driver(config);
    driver.Run(4);
    EXPECT_NEAR(driver.GetEngine().GetTime().time, 0.2, 1e-9);
}

TEST(HeadlessDriver, RejectsBadSettingsNamingTheField) {
    struct Case {
        const char* field;
        eng::HeadlessConfig config;
    };
    // Changes one field of a config that is otherwise valid, so a refusal can only be due to that
    // field.
    auto with = [](auto change) {
        auto c = Small();
        change(c);
        return c;
    };
    // NaN has a case of its own because each ordered comparison with it is false: a check written
    // as "frameTime <= 0" would let it through.
    const Case cases[] = {
        {"width", with([](auto& c) { c.width = 0; })},
        {"height", with([](auto& c) { c.height = 20000; })},
        {"frameTime", with([](auto& c) { c.frameTime = 0; })},
        {"frameTime", with([](auto& c) { c.frameTime = std::nan(""); })},
        {"frameTime", with([](auto& c) { c.frameTime = 5; })},
    };
    for (const auto& c : cases) {
        try {
            HeadlessDriver driver(c.config);
            ADD_FAILURE() << "accepted a bad " << c.field;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST(HeadlessDriver, RejectsANegativeFrameLimit) {
    HeadlessDriver driver(Small());
    EXPECT_THROW(driver.Run(-1), std::invalid_argument);
    // A limit of 0 is valid and runs nothing. The frame count still being 0 also shows that the
    // refused call before it did not advance the engine.
    EXPECT_EQ(driver.Run(0), 0);
    EXPECT_EQ(driver.GetEngine().GetTime().frameCount, 0);
}

TEST(HeadlessDriver, AQuitEventEndsTheRunAfterThatFrame) {
    HeadlessDriver driver(Small());
    // The quit waits in the queue until the first frame's input step. That frame is still
    // completed and counted, so the run returns 1, not 0.
    driver.Input().Push(eng::QuitEvent{});
    EXPECT_EQ(driver.Run(100), 1);
    // If the request outlived the run it ended, the Run(2) below would stop early.
    EXPECT_FALSE(driver.QuitRequested()) << "the quit was used up by the run it ended";
    EXPECT_EQ(driver.Run(2), 2);
}

TEST(HeadlessDriver, AQuitAskedForDuringUpdateEndsThatFrame) {
    HeadlessDriver driver(Small());
    auto& loop = driver.GetEngine().Loop();
    // Declared before it is assigned because the lambda captures it by reference to schedule
    // itself again. The counter goes 3, 2, 1, 0, one step a frame, so the quit comes in the third
    // frame.
    std::function<void()> countDown;
    int framesLeft = 3;
    countDown = [&] {
        if (--framesLeft == 0) {
            driver.RequestQuit();
        } else {
            loop.NextFrame(countDown);
        }
    };
    loop.NextFrame(countDown);
    EXPECT_EQ(driver.Run(), 3) << "an open-ended run stops on the quit";
}

TEST(HeadlessDriver, AQuitAskedForAfterRenderingRunsOneMoreFrameSoTheLastIsDrawn) {
    HeadlessDriver driver(Small());
    // The callback runs once frame 1 is already drawn, too late to end the run there. Frame 2
    // follows and the run ends after it.
    driver.GetEngine().Loop().EndOfFrame([&] { driver.RequestQuit(); });
    EXPECT_EQ(driver.Run(10), 2);
}

TEST(HeadlessDriver, InputReachesListenersAtTheFramesInputStep) {
    HeadlessDriver driver(Small());
    std::vector<std::int64_t> heardAtFrame;
    auto listening = driver.Input().Listen([&](const eng::InputEvent&) {
        heardAtFrame.push_back(driver.GetEngine().GetTime().frameCount);
    });
    // This step finds the queue empty, so the key pushed after it belongs to frame 2. The listener
    // reads 2, which means the frame count has already moved on when input is dispatched.
    driver.Step();
    driver.Input().Push(eng::KeyEvent{eng::Key::Space, true, false});
    driver.Step();
    ASSERT_EQ(heardAtFrame.size(), 1u);
    EXPECT_EQ(heardAtFrame[0], 2);
}

TEST(HeadlessDriver, TheGameDrawsFirstAndTheOverlayOnTop) {
    HeadlessDriver driver(Small());
    const Color background{200, 30, 30, 255};
    driver.SetDrawHook([&](eng::render::Renderer& r) { r.Clear(background); });
    // With the overlay hidden the clear colour is the only one in the picture, so a count of 1
    // shows that nothing else was drawn.
    driver.Overlay().SetVisible(false);
    driver.Step();
    EXPECT_EQ(driver.LastFrame().DistinctColors(2), 1u);
    EXPECT_EQ(driver.LastFrame().At(0, 0), background);

    driver.Overlay().SetVisible(true);
    driver.Step();
    const auto frame = driver.LastFrame();
    // The hook alone gives one colour, so the others come from the overlay, drawn after the hook's
    // clear; drawn before it, they would have been wiped out.
    EXPECT_GT(frame.DistinctColors(10), 2u);
    EXPECT_EQ(frame.At(63, 95), background) << "the overlay keeps to the top-left";
}

TEST(HeadlessDriver, WithoutADrawHookTheFrameIsBlack) {
    HeadlessDriver driver(Small());
    driver.Overlay().SetVisible(false);
    driver.Step();
    EXPECT_EQ(driver.LastFrame().At(10, 10), (Color{0, 0, 0, 255}));
}

TEST(HeadlessDriver, AFailingDrawHookIsLoggedOnceAndTheLoopGoesOn) {
    HeadlessDriver driver(Small());
    std::vector<std::string> errors;
    const int handler = eng::Log::AddHandler([&](const std::string& text, const std::string&, eng::LogType type) {
        if (type == eng::LogType::Error) errors.push_back(text);
    });
    driver.SetDrawHook([](eng::render::Renderer&) { throw std::runtime_error("no sprite"); });
    const auto ran = driver.Run(5);
    // The handler writes to a vector local to this test, so it has to be removed before that
    // vector goes.
    eng::Log::RemoveHandler(handler);
    EXPECT_EQ(ran, 5);
    // The hook throws in each of the five frames, yet only the first failure may reach the log.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no sprite"), std::string::npos);
}

TEST(HeadlessDriver, ScreenshotIsAPngOfTheTargetSize) {
    dwtest::TempDir dir;
    HeadlessDriver driver(Small());
    driver.SetDrawHook([](eng::render::Renderer& r) { r.Clear({20, 40, 60, 255}); });
    driver.Run(3);
    driver.SaveScreenshot(dir / "shot.png");
    const auto image = eng::render::LoadImageFile(dir / "shot.png");
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 96);
    // The hook only clears, so a second colour means that the overlay, which this test leaves
    // alone, is part of the screenshot.
    EXPECT_GT(image.DistinctColors(3), 1u);
    // PNG is lossless, so the bytes read back can be compared exactly.
    EXPECT_EQ(image.rgba, driver.LastFrame().rgba);
}

TEST(HeadlessDriver, HasNoLastFrameBeforeTheFirstFrame) {
    HeadlessDriver driver(Small());
    EXPECT_THROW(driver.LastFrame(), eng::InvalidOperationException);
}

TEST(HeadlessDriver, RefusesToRunFromInsideAFrame) {
    HeadlessDriver driver(Small());
    bool refused = false;
    driver.GetEngine().Loop().NextFrame([&] {
        // Caught inside the callback, so the result does not depend on what the loop does with an
        // exception that escapes.
        try {
            driver.Run(1);
        } catch (const eng::InvalidOperationException&) {
            refused = true;
        }
    });
    driver.Step();
    EXPECT_TRUE(refused);
}

TEST(HeadlessDriver, IsCurrentWhileItLives) {
    EXPECT_EQ(eng::Driver::TryCurrent(), nullptr);
    {
        HeadlessDriver driver(Small());
        EXPECT_EQ(&eng::Driver::Current(), &driver);
        EXPECT_EQ(&eng::InputQueue::Current(), &driver.Input());
        EXPECT_EQ(&eng::Engine::Current(), &driver.GetEngine());
    }
    // The two ways of asking differ once the driver is gone: TryCurrent returns null and Current
    // throws.
    EXPECT_EQ(eng::Driver::TryCurrent(), nullptr);
    EXPECT_THROW(eng::Driver::Current(), eng::InvalidOperationException);
}
