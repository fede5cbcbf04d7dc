/*
 * Runs the frame loop around an engine it owns. Start hooks input dispatch and Render into the
 * engine, so RunFrame only queues events, runs the feed, calls Engine::Frame and presents the
 * result. A quit event merely sets a flag; Render samples it, and Run stops on that sample, not on
 * the flag. LastFrame relies on the same sample, because it decides which frame is read back
 * before Present.
 */
#include "engine/platform/driver.h"

#include <stdexcept>

#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/render/image_file.h"
#include "engine/render/renderer.h"

namespace eng {
Driver::Driver() : _engine(std::make_unique<Engine>()) {}

Driver::~Driver() { Shutdown(); }

Driver& Driver::Current() {
    return CurrentInstance<Driver>::Get(
        "No driver is running: create an eng::WindowDriver or eng::HeadlessDriver first");
}

Driver* Driver::TryCurrent() { return CurrentInstance<Driver>::TryGet(); }

void Driver::Start(render::Renderer& renderer) {
    _renderer = &renderer;
    _engine->SetInputHook([this] { _input.Dispatch(); });
    _engine->SetRenderHook([this] { Render(); });
    _quitListener = _input.Listen([this](const InputEvent& event) {
        if (std::holds_alternative<QuitEvent>(event)) RequestQuit();
    });
}

// The destructor calls this again after a subclass has done so, so each step must bear being
// repeated. The engine goes before _renderer is cleared, while its render hook still has a target.
void Driver::Shutdown() {
    _quitListener.Dispose();
    _engine.reset();
    _renderer = nullptr;
}

void Driver::SetDrawHook(std::function<void(render::Renderer&)> hook) { _drawHook = std::move(hook); }

void Driver::SetInputFeed(std::function<void(std::int64_t frame)> feed) { _inputFeed = std::move(feed); }

std::int64_t Driver::Run(std::optional<std::int64_t> maxFrames) {
    if (maxFrames && *maxFrames < 0) {
        throw std::invalid_argument("Driver::Run: maxFrames must be 0 or more, not " + std::to_string(*maxFrames));
    }
    if (_inFrame) throw InvalidOperationException("Driver::Run was called from inside a frame: call it from main only");
    std::int64_t ran = 0;
    while (!maxFrames || ran < *maxFrames) {
        // With maxFrames 3 this turns true when ran is 2, before the third frame runs, so that
        // Render knows to keep the picture.
        const bool last = maxFrames && ran + 1 == *maxFrames;
        _finalFrame = last;
        RunFrame();
        ++ran;
        if (last || _renderSawQuit) break;
        Pace(!maxFrames);
    }
    _finalFrame = false;
    _quitRequested = false;  // the quit ended this Run; a later Run starts afresh
    _renderSawQuit = false;
    return ran;
}

void Driver::Step() {
    if (_inFrame) throw InvalidOperationException("Driver::Step was called from inside a frame: call it from outside");
    _finalFrame = true;  // any step may be the last one a test looks at
    RunFrame();
    _finalFrame = false;
}

void Driver::RunFrame() {
    // Clears the flag even when the frame throws; otherwise later calls to Run and Step would be
    // refused.
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(_inFrame);
    PumpEvents();
    if (_inputFeed) LogIfThrows([&] { _inputFeed(_framesRun); }, nullptr, "Driver input feed");
    const double seconds = NextFrameTime();
    // Counted before the engine's frame, so the overlay drawn in it already includes this time.
    _fps.AddFrame(seconds);
    _engine->Frame(seconds);
    Present();
    ++_framesRun;
}

void Driver::Render() {
    // Sampled once, before drawing. A quit requested by the draw hook in frame 5 is not seen until
    // frame 6 renders, so Run ends on frame 6, whose pixels were captured below.
    _renderSawQuit = _quitRequested;
    auto& renderer = *_renderer;
    renderer.BeginFrame();
    auto report = [this](const std::string& what) {
        // Only the latest message is remembered: failures A, A, B, A are logged as A, B, A.
        if (what == _lastDrawError) return;  // the same failure every frame would bury the log
        _lastDrawError = what;
        Log::Error(what);
    };
    try {
        if (_drawHook) {
            _drawHook(renderer);
        } else {
            renderer.Clear(render::colors::Black);
        }
    } catch (const std::exception& e) {
        report(std::string("Draw hook failed: ") + e.what());
    } catch (...) {
        report("Draw hook failed with an unknown exception");
    }
    try {
        renderer.BeginFrame();  // the game may have left a clip set
        _overlay.Draw(renderer, {_engine->GetTime().frameCount, _fps.Fps()});
    } catch (const std::exception& e) {
        report(std::string("Debug overlay failed: ") + e.what());
    }
    // Reading pixels back is limited to the frame a Run or Step ends on, and happens here because
    // Present comes after the engine's frame.
    if (!KeepsFrameAfterPresent() && (_finalFrame || _renderSawQuit)) _capturedFrame = renderer.ReadPixels();
    _drewFrame = true;
}

render::Image Driver::LastFrame() const {
    if (!_drewFrame) throw InvalidOperationException("No frame has been drawn yet: run at least one frame first");
    if (KeepsFrameAfterPresent()) {
        if (_renderer == nullptr) throw InvalidOperationException("The driver is shut down: its last frame is gone");
        return _renderer->ReadPixels();
    }
    if (!_capturedFrame) {
        throw InvalidOperationException("The window driver keeps only the frame a Run or Step ended on");
    }
    return *_capturedFrame;
}

void Driver::SaveScreenshot(const std::filesystem::path& path) const { render::SavePng(LastFrame(), path); }

}  // namespace eng
