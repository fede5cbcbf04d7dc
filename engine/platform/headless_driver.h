#pragma once
// Runs the game without a window: for tests, CI and screenshots on machines without a display.
#include <memory>

#include "engine/platform/driver.h"
#include "engine/platform/frame_timing.h"
#include "engine/render/renderer.h"

namespace eng {

namespace render {
class OffscreenTarget;
}
class SdlSession;

// Settings of the headless driver.
struct HeadlessConfig {
    int width = 540;                // the offscreen picture, in pixels
    int height = 960;
    double frameTime = 1.0 / 60;    // every frame stands for exactly this many seconds
    render::RendererOptions renderer;
};

// Draws into an offscreen picture with fixed frame times, so runs repeat exactly.
// Run(N) and Step() go as fast as the machine allows; Run() without a limit keeps
// to real time (one frame per frameTime) until a quit, e.g. Ctrl-C, which SDL turns
// into a QuitEvent.
class HeadlessDriver : public Driver {
public:
    // Throws std::invalid_argument naming the bad field (width, height: 1…16384;
    // frameTime: above 0 and at most 1 s), FontError when the font is missing.
    explicit HeadlessDriver(HeadlessConfig config = {});
    ~HeadlessDriver() override;

    const HeadlessConfig& Config() const { return _config; }

protected:
    void PumpEvents() override;
    double NextFrameTime() override { return _config.frameTime; }
    void Present() override {}
    void Pace(bool openEnded) override;
    bool KeepsFrameAfterPresent() const override { return true; }

private:
    HeadlessConfig _config;
    std::unique_ptr<SdlSession> _sdl;
    std::unique_ptr<render::OffscreenTarget> _target;
    FramePacer _pacer{0};  // real-time pacing of open-ended runs
};

}  // namespace eng
