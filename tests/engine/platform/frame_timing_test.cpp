/*
 * Drives the frame clock, the frame pacer and the window fitting with hand-written numbers, so no
 * real time passes and no window is opened. The clock and the pacer remember earlier calls: their
 * tables are sequences, and moving or removing a row changes what later rows should give. The
 * window cases are independent of each other.
 */
#include "engine/platform/frame_timing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/platform/window_fit.h"

TEST(FrameClock, MeasuresClampsAndNeverGoesBackwards) {
    struct Case {
        const char* what;
        double now;
        double expected;
    };
    eng::FrameClock clock(1.0 / 60, 0.25);
    // The stall is really 4.984 s and is cut to 0.25. After the clock falls back to 104.0 that
    // reading becomes the new base, so 104.02 gives 0.02.
    const Case steps[] = {
        {"the first frame gets the nominal time", 100.0, 1.0 / 60},
        {"an ordinary frame", 100.016, 0.016},
        {"a long stall counts as the maximum", 105.0, 0.25},
        {"a clock going back counts as nothing", 104.0, 0},
        {"measuring goes on from the last reading", 104.02, 0.02},
        {"a broken reading counts as nothing", std::nan(""), 0},
    };
    for (const auto& s : steps) EXPECT_NEAR(clock.Tick(s.now), s.expected, 1e-9) << s.what;
}

TEST(FramePacer, SpacesFramesAtTheTargetRate) {
    struct Case {
        const char* what;
        double frameEnd;
        double expectedDelay;
    };
    // 50 Hz: frames are due at 0.00, 0.02, 0.04, …
    eng::FramePacer pacer(50);
    pacer.Reset(0);
    // Late by 0.005 at 0.065, the pacer keeps its schedule: the next frame is due at 0.08, so
    // 0.070 waits 0.010. At 0.300 the due time of 0.10 is long gone, so the schedule restarts
    // there and the next frame is due at 0.32.
    const Case frames[] = {
        {"a quick frame waits for the rest of its period", 0.005, 0.015},
        {"a frame that took its whole period does not wait", 0.040, 0},
        {"a late frame is made up by a shorter wait", 0.065, 0.0},
        {"back on schedule", 0.070, 0.010},
        {"more than a frame behind: start afresh, no burst", 0.300, 0},
        {"the new schedule runs from there", 0.305, 0.015},
    };
    for (const auto& f : frames) EXPECT_NEAR(pacer.Delay(f.frameEnd), f.expectedDelay, 1e-9) << f.what;
}

TEST(FramePacer, ARateOfZeroNeverWaits) {
    eng::FramePacer pacer(0);
    pacer.Reset(0);
    EXPECT_EQ(pacer.Delay(0.001), 0);
    EXPECT_EQ(pacer.TargetFps(), 0);
}

TEST(FramePacer, AnchorsItselfWhenNotReset) {
    eng::FramePacer pacer(10);
    EXPECT_NEAR(pacer.Delay(5.0), 0.1, 1e-9);
    // Forgets the schedule, so the next call anchors afresh and waits a full period. Otherwise 9.0
    // would count as far too late and give no wait.
    pacer.Restart();
    EXPECT_NEAR(pacer.Delay(9.0), 0.1, 1e-9);
}

TEST(WindowFit, ShrinksATallWindowToTheDesktopKeepingItsShape) {
    struct Case {
        const char* what;
        eng::render::Size wanted, usable, expected;
    };
    // Both sides shrink by the tighter ratio: 720 / 960 = 0.75 turns 540 into 405. In the last row
    // the ratio is 0.01, and the width is held at 1.
    const Case cases[] = {
        {"fits as it is", {540, 960}, {1920, 1080}, {540, 960}},
        {"too tall for a laptop", {540, 960}, {1366, 720}, {405, 720}},
        {"too wide", {2000, 500}, {1000, 1000}, {1000, 250}},
        {"desktop size unknown", {540, 960}, {0, 0}, {540, 960}},
        {"never below one pixel", {1, 10000}, {100, 100}, {1, 100}},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::FitWindowSize(c.wanted, c.usable), c.expected) << c.what;
}
