#pragma once
// Runs the game in a desktop window (and, later, full screen on a phone).
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/driver.h"
#include "engine/platform/frame_timing.h"
#include "engine/platform/sdl_events.h"
#include "engine/render/geometry.h"
#include "engine/render/renderer.h"

struct SDL_Window;

namespace eng {

class SdlSession;

// Settings of the window driver.
struct WindowConfig {
    std::string title = "Duelwise";
    int width = 540;  // in screen units; shrunk, keeping its shape, to fit the desktop
    int height = 960;
    bool resizable = true;
    bool vsync = true;           // wait for the display's refresh when presenting
    int targetFps = 60;          // frame rate kept by sleeping when vsync is off or unavailable; 0: no limit
    double maxFrameTime = 0.25;  // longer real frames count as this long
    // Set, every frame stands for exactly this many seconds whatever it really took, as in
    // the headless driver: a scripted window run then plays the same game as a headless one.
    std::optional<double> frameTime;
    render::RendererOptions renderer;
};

// A resizable window with an SDL renderer (hardware if there is one, else software).
// Frame times are measured on a steady clock and clamped; key, pointer, touch,
// resize, focus and quit events reach the input queue; a quit (closing the
// window, SIGINT) ends Run after that frame.
class WindowDriver : public Driver {
public:
    // Throws NoDisplayError ("No display: run with --headless, or set DISPLAY")
    // when there is no display, PlatformError when the window or renderer cannot be
    // made, std::invalid_argument naming a bad field (width, height: 1…16384;
    // targetFps: 0…1000; maxFrameTime: above 0; frameTime: above 0 and at most 1 s),
    // FontError when the font is missing.
    explicit WindowDriver(WindowConfig config = {});
    ~WindowDriver() override;

    // The window's size in screen units (the renderer's output may have more pixels).
    render::Size WindowSize() const;
    // Resizes the window as a player dragging its border would; the resize reaches the
    // input queue with the next frame's events. Throws std::invalid_argument outside 1…16384.
    void SetWindowSize(render::Size size);
    // The rate kept when vsync is not waiting for the display; 0 for no limit.
    void SetTargetFrameRate(int fps);
    int TargetFrameRate() const { return static_cast<int>(_pacer.TargetFps() + 0.5); }
    // Turns waiting for the display's refresh on or off; false when the renderer cannot.
    bool SetVSync(bool on);
    // Whether presenting really waits for the display (then the frame rate is not kept by sleeping).
    bool VSyncActive() const { return _vsyncActive; }
    // The SDL renderer's name, e.g. "opengl" or "software".
    const std::string& RendererName() const { return _rendererName; }

protected:
    void PumpEvents() override;
    double NextFrameTime() override;
    void Present() override;
    void Pace(bool openEnded) override;
    bool KeepsFrameAfterPresent() const override { return false; }

private:
    struct WindowClose {
        void operator()(SDL_Window* window) const;
    };
    void RefreshMapping();
    void ReadRendererInfo();

    WindowConfig _config;
    std::unique_ptr<SdlSession> _sdl;
    std::unique_ptr<SDL_Window, WindowClose> _window;
    std::unique_ptr<render::Renderer> _renderer;
    PointerMapping _mapping;
    FrameClock _clock;
    FramePacer _pacer;
    bool _vsyncActive = false;
    std::string _rendererName;
};

}  // namespace eng
