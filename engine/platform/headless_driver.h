#pragma once
// Runs the game without a window: for tests, CI and screenshots on machines without a display.
#include <memory>
#include <optional>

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
    // Every frame stands for exactly this many seconds. Unset, the frame pacing asked for
    // chooses it (see HeadlessDriver::SetFramePacing); set, it is kept whatever is asked.
    std::optional<double> frameTime;
    render::RendererOptions renderer;
};

// The frame rate and vertical-sync count last asked of a headless driver.
struct HeadlessPacing {
    int framesPerSecond = 0;  // 0: no limit asked for
    int vSyncCount = 0;
    bool operator==(const HeadlessPacing&) const = default;
};

// Draws into an offscreen picture with fixed frame times, so runs with the same pacing
// repeat exactly. Run(N) and Step() go as fast as the machine allows; Run() without a
// limit keeps to real time (one frame per FrameTime()) until a quit, e.g. Ctrl-C, which
// SDL turns into a QuitEvent.
class HeadlessDriver : public Driver {
public:
    // The frame time while neither the config nor a frame rate chooses one.
    static constexpr double kDefaultFrameTime = 1.0 / 60;
    static constexpr int kMaxFrameRate = 1000;

    // Throws std::invalid_argument naming the bad field (width, height: 1…16384;
    // frameTime: above 0 and at most 1 s), FontError when the font is missing.
    explicit HeadlessDriver(HeadlessConfig config = {});
    ~HeadlessDriver() override;

    const HeadlessConfig& Config() const { return _config; }

    // Records the pacing asked for (the quality settings', through HeadlessFramePacing),
    // for tests and the developer panel. Without a config frameTime, a rate above 0 also
    // makes every frame stand for 1/rate s, as on a device keeping that rate, and 0 goes
    // back to kDefaultFrameTime. vSyncCount is only recorded: no display is waited for.
    // Throws std::invalid_argument naming the argument outside 0…kMaxFrameRate or below 0.
    void SetFramePacing(int framesPerSecond, int vSyncCount);
    const HeadlessPacing& FramePacing() const { return _pacing; }
    // The seconds each frame stands for now.
    double FrameTime() const { return _frameTime; }

protected:
    void PumpEvents() override;
    double NextFrameTime() override { return _frameTime; }
    void Present() override {}
    void Pace(bool openEnded) override;
    bool KeepsFrameAfterPresent() const override { return true; }

private:
    void SetFrameTime(double seconds);

    HeadlessConfig _config;
    std::unique_ptr<SdlSession> _sdl;
    std::unique_ptr<render::OffscreenTarget> _target;
    HeadlessPacing _pacing;
    double _frameTime = kDefaultFrameTime;
    FramePacer _pacer{0};  // real-time pacing of open-ended runs
};

}  // namespace eng
