// The quality settings' pacing reaching the headless driver: what it records, and the
// simulated frame time the engine then runs with.
#include "engine/quality/headless_frame_pacing.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/platform/headless_driver.h"
#include "engine/quality/quality_settings.h"

namespace {

using eng::HeadlessPacing;
using eng::quality::QualitySettings;

// Positions in kPresets below, so the order of its entries must match.
constexpr int kCapped = 0;
constexpr int kSynced = 1;

// Capped limits the rate to 30 and has a vSync count of 0; Synced has no rate limit, written as 0,
// and a vSync count of 2.
const std::vector<eng::quality::QualityPreset> kPresets{{"Capped", 1.0f, 30, 0}, {"Synced", 1.0f, 0, 2}};

// Without a frame time the driver is free to follow the pacing; a given one fixes it.
eng::HeadlessConfig Small(std::optional<double> frameTime = std::nullopt) {
    eng::HeadlessConfig config;
    config.width = 32;
    config.height = 32;
    config.frameTime = frameTime;
    return config;
}

TEST(HeadlessFramePacing, ThePresetsPacingIsRecordedAndAnUnfixedFrameTimeFollowsTheRate) {
    struct Case {
        const char* what;
        int preset;
        int targetFrameRate;
        std::optional<double> fixedFrameTime;
        HeadlessPacing recorded;
        double frameTime;
    };
    const Case cases[] = {
        {"a cap of 30 makes 1/30 s frames", kCapped, 0, std::nullopt, {30, 0}, 1.0 / 30},
        {"a target below the cap wins", kCapped, 20, std::nullopt, {20, 0}, 1.0 / 20},
        {"without a rate frames stay 1/60 s; the vSync count is only recorded", kSynced, 0, std::nullopt, {0, 2},
         eng::HeadlessDriver::kDefaultFrameTime},
        {"a frame time the caller fixed is kept whatever the rate", kCapped, 0, 0.1, {30, 0}, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::HeadlessDriver driver(Small(c.fixedFrameTime));
        QualitySettings settings(kPresets, c.preset);
        settings.SetTargetFrameRate(c.targetFrameRate);
        eng::quality::HeadlessFramePacing pacing(driver);
        // Attaching the pacing hands it the current settings, so the preset and target set above
        // reach the driver before the first frame.
        settings.SetFramePacing(&pacing);
        driver.Run(3);
        EXPECT_EQ(driver.FramePacing(), c.recorded);
        EXPECT_DOUBLE_EQ(driver.FrameTime(), c.frameTime);
        // At 30 frames a second three steps make 0.1 s. The tolerance is for the rounding in the
        // sum.
        EXPECT_NEAR(driver.GetEngine().GetTime().unscaledTime, 3 * c.frameTime, 1e-9) << "the engine ran on it";
        // Detaches before the end of the scope: pacing is destroyed before settings, which must
        // not be left pointing at it.
        settings.SetFramePacing(nullptr);
    }
}

TEST(HeadlessFramePacing, ARateLiftedLaterBringsBackTheDefaultFrameTime) {
    eng::HeadlessDriver driver(Small());
    QualitySettings settings(kPresets, kCapped);
    eng::quality::HeadlessFramePacing pacing(driver);
    settings.SetFramePacing(&pacing);
    ASSERT_DOUBLE_EQ(driver.FrameTime(), 1.0 / 30);
    // Synced sets no rate, so the 1/30 s of the cap gives way to 1/60 s.
    settings.SetQualityLevel(kSynced);
    EXPECT_DOUBLE_EQ(driver.FrameTime(), eng::HeadlessDriver::kDefaultFrameTime);
    settings.SetFramePacing(nullptr);
}

TEST(HeadlessFramePacing, TheDriverRefusesPacingOutOfRangeNamingTheArgument) {
    struct Case {
        int framesPerSecond;
        int vSyncCount;
        const char* named;
    };
    const Case cases[] = {{-1, 0, "framesPerSecond"}, {1001, 0, "framesPerSecond"}, {30, -1, "vSyncCount"}};
    eng::HeadlessDriver driver(Small());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.framesPerSecond) + " fps, vSync " + std::to_string(c.vSyncCount));
        try {
            driver.SetFramePacing(c.framesPerSecond, c.vSyncCount);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        // One driver serves all rows, so a half-applied change would show. In the last row 30 is
        // valid by itself and must not stay set when the vSync count is refused.
        EXPECT_EQ(driver.FramePacing(), HeadlessPacing{}) << "a refused pacing changes nothing";
        EXPECT_DOUBLE_EQ(driver.FrameTime(), eng::HeadlessDriver::kDefaultFrameTime);
    }
}

}  // namespace
