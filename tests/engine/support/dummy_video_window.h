#pragma once
// Window drivers on SDL's invisible video driver, for tests of what reaches a window's pacing.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/window_driver.h"

namespace dwtest {

// Every window made during a test of it opens on the dummy video driver.
class OnDummyVideo : public ::testing::Test {
protected:
    void SetUp() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }
    void TearDown() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, ""); }

    // A small window that starts with no frame rate of its own and no vertical sync, so
    // whatever rate it has later was set on it.
    static eng::WindowConfig UnpacedWindow() {
        eng::WindowConfig config;
        config.width = 90;
        config.height = 160;
        config.targetFps = 0;
        config.vsync = false;
        return config;
    }
};

}  // namespace dwtest
