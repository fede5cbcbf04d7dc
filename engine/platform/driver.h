#pragma once
// What both drivers (window and headless) share: they own the engine and run
// its frame loop, feed it input, draw each frame and keep the last one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/current_instance.h"
#include "engine/platform/input_queue.h"
#include "engine/render/debug_overlay.h"
#include "engine/render/fps_counter.h"
#include "engine/render/image.h"
#include "engine/rx/disposable.h"

namespace eng {

class Engine;
namespace render {
class Renderer;
}

// Owns the engine and drives Engine::Frame. Each frame: platform events are
// queued, the engine runs its frame (input step: the queue dispatches; render
// step: the game's draw hook, then the debug overlay), and the picture is shown.
// One driver is current at a time. Main thread only.
class Driver {
public:
    virtual ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The running driver; throws InvalidOperationException when there is none.
    static Driver& Current();
    static Driver* TryCurrent();

    Engine& GetEngine() { return *_engine; }
    render::Renderer& GetRenderer() { return *_renderer; }
    InputQueue& Input() { return _input; }
    render::DebugOverlay& Overlay() { return _overlay; }

    // The game's drawing, run at every render step before the overlay; it clears
    // the background itself. Without one the frame is cleared to black. A hook that
    // throws is reported to the log (once per distinct message) and the frame goes on.
    void SetDrawHook(std::function<void(render::Renderer&)> hook);

    // Runs at the start of every frame, after the platform's events are queued and before
    // the engine's frame, with the number of frames run before this one: where scripted
    // input joins the queue (InputScriptPlayer). One feed at a time; an empty function
    // removes it. A feed that throws is reported to the log and the frame goes on.
    void SetInputFeed(std::function<void(std::int64_t frame)> feed);

    // Runs frames until one ends with a quit pending (a QuitEvent, RequestQuit) or
    // `maxFrames` have run; returns the number run. The quit that ends a Run is used
    // up by it. Throws std::invalid_argument for a negative `maxFrames`,
    // InvalidOperationException when called from inside a frame.
    std::int64_t Run(std::optional<std::int64_t> maxFrames = std::nullopt);
    // Runs exactly one frame, never waiting for the frame rate (for tests and tools).
    void Step();

    // Ends Run after the current frame, or after the next one when the request comes
    // after this frame's render step, so the frame Run ends on is always drawn.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Frames run by this driver so far.
    std::int64_t FramesRun() const { return _framesRun; }
    // Frames per real second, recently (what the overlay shows).
    double Fps() const { return _fps.Fps(); }

    // The picture of the last frame drawn. Throws InvalidOperationException before
    // the first frame.
    render::Image LastFrame() const;
    // Writes LastFrame as a PNG; throws ImageFileError naming the file.
    void SaveScreenshot(const std::filesystem::path& path) const;

protected:
    Driver();
    // Called once by the subclass's constructor when its renderer exists.
    void Start(render::Renderer& renderer);
    // Must come first in a subclass's destructor: the engine's objects may hold
    // textures, which go before the renderer and the window do.
    void Shutdown();

    // Moves the platform's waiting events into Input().
    virtual void PumpEvents() = 0;
    // The real seconds the coming frame stands for.
    virtual double NextFrameTime() = 0;
    // Shows the drawn frame.
    virtual void Present() = 0;
    // Waits before the next frame; `openEnded` is true for Run without a frame limit.
    virtual void Pace(bool openEnded) = 0;
    // Whether the target still holds the frame after Present (offscreen targets do;
    // a window's back buffer does not, so its final frame is read back before Present).
    virtual bool KeepsFrameAfterPresent() const = 0;

private:
    void RunFrame();
    void Render();

    InputQueue _input;
    render::DebugOverlay _overlay;
    render::FpsCounter _fps;
    std::unique_ptr<Engine> _engine;
    render::Renderer* _renderer = nullptr;
    std::function<void(render::Renderer&)> _drawHook;
    std::function<void(std::int64_t)> _inputFeed;
    rx::Disposable _quitListener;
    std::optional<render::Image> _capturedFrame;
    std::string _lastDrawError;
    std::int64_t _framesRun = 0;
    bool _quitRequested = false;
    bool _renderSawQuit = false;
    bool _finalFrame = false;  // the frame running now is the last of this Run (or a Step)
    bool _inFrame = false;
    bool _drewFrame = false;
    CurrentInstance<Driver> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace eng
