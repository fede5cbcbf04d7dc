// The quality settings' pacing reaching a real window driver (on SDL's invisible video driver).
#include "engine/quality/window_frame_pacing.h"

#include <gtest/gtest.h>

#include "engine/support/dummy_video_window.h"
#include "engine/platform/window_driver.h"
#include "engine/quality/quality_settings.h"

namespace {

using WindowFramePacingOnDummyVideo = dwtest::OnDummyVideo;

TEST_F(WindowFramePacingOnDummyVideo, TheTargetFrameRateAndItsCapBecomeTheWindowsFrameRate) {
    eng::WindowDriver driver(UnpacedWindow());
    eng::quality::QualitySettings settings({{"Low", 0.5f, 30, 0}, {"High", 1.0f, 0, 0}}, 1);
    eng::quality::WindowFramePacing pacing(driver);
    settings.SetFramePacing(&pacing);
    EXPECT_EQ(driver.TargetFrameRate(), 0);
    settings.SetTargetFrameRate(60);
    EXPECT_EQ(driver.TargetFrameRate(), 60);
    // Low's cap of 30 is below the target of 60, so the window gets 30. Before this the target
    // alone counted, as High has no cap.
    settings.SetQualityLevel(0);
    EXPECT_EQ(driver.TargetFrameRate(), 30);
    EXPECT_FALSE(driver.VSyncActive());
    // Locals are destroyed in reverse order, the pacing before the settings, so it is detached
    // while it still exists.
    settings.SetFramePacing(nullptr);
}

}  // namespace
