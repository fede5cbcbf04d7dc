/*
 * Opens a window with an SDL renderer and supplies the steps of a frame that differ by driver:
 * events, frame time, presenting and pacing. The constructor checks the settings, starts SDL, then
 * makes the window and the renderer, each needing the one before. Events are translated with
 * _mapping, which is refreshed when SDL reports a new window size. _vsyncActive decides who holds
 * the frame rate: the display while presenting, or _pacer by sleeping.
 */
#include "engine/platform/window_driver.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/platform/platform_error.h"
#include "engine/platform/sdl_session.h"
#include "engine/platform/window_fit.h"

namespace eng {
namespace {
constexpr const char* kNoDisplay = "No display: run with --headless, or set DISPLAY";

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CheckFps(int fps) {
    if (fps < 0 || fps > 1000) {
        throw std::invalid_argument("WindowConfig.targetFps must be 0 (no limit) … 1000, not " + std::to_string(fps));
    }
}

void CheckSize(int width, int height) {
    for (auto [name, value] : {std::pair{"width", width}, std::pair{"height", height}}) {
        if (value < 1 || value > 16384) {
            throw std::invalid_argument(std::string("WindowConfig.") + name + " must be 1…16384, not " +
                                        std::to_string(value));
        }
    }
}

WindowConfig Checked(WindowConfig config) {
    CheckSize(config.width, config.height);
    CheckFps(config.targetFps);
    // Written as a negated test so that NaN, for which every such comparison is false, is refused
    // too.
    if (!(config.maxFrameTime > 0)) {
        throw std::invalid_argument("WindowConfig.maxFrameTime must be above 0 seconds, not " +
                                    std::to_string(config.maxFrameTime));
    }
    if (config.frameTime && !(*config.frameTime > 0 && *config.frameTime <= 1)) {
        throw std::invalid_argument("WindowConfig.frameTime must be above 0 and at most 1 second, not " +
                                    std::to_string(*config.frameTime));
    }
    return config;
}
}  // namespace

void WindowDriver::WindowClose::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

// _config is declared before _clock and _pacer, so the settings are checked before either is built
// from them. With targetFps 0 the clock is given 1/60 second, which also avoids dividing by zero.
WindowDriver::WindowDriver(WindowConfig config)
    : _config(Checked(std::move(config))),
      _clock(1.0 / (_config.targetFps > 0 ? _config.targetFps : 60), _config.maxFrameTime),
      _pacer(_config.targetFps) {
    // On a phone the back button then reaches the game instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // also reads SDL_VIDEODRIVER from the environment
    const bool driverRequested = requested != nullptr && *requested != '\0';
#if defined(__linux__) && !defined(__ANDROID__)
    // Probing without a display server only prints unrelated library noise; say it plainly instead.
    if (!driverRequested && SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        throw NoDisplayError(kNoDisplay);
    }
#endif
    try {
        _sdl = std::make_unique<SdlSession>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    } catch (const PlatformError& e) {
        throw NoDisplayError(std::string(kNoDisplay) + " (" + e.what() + ")");
    }
    // SDL falls back to its invisible drivers when no real one works; a window
    // nobody can see is only wanted when asked for (tests set SDL_VIDEODRIVER).
    const std::string videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverRequested && (videoDriver == "offscreen" || videoDriver == "dummy")) {
        _sdl.reset();
        throw NoDisplayError(kNoDisplay);
    }

    SDL_Rect usable{};
    render::Size size{_config.width, _config.height};
    // If the display's bounds cannot be read, the configured size is used unchanged.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = FitWindowSize(size, {usable.w, usable.h});
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    _window.reset(SDL_CreateWindow(_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                   size.height, flags));
    // A throw in the constructor skips ~WindowDriver, but the members already set are still
    // released in reverse order of declaration: renderer, window, then the SDL session.
    if (!_window) throw PlatformError(std::string("Cannot open the game window: ") + SDL_GetError());

    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (_config.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* native = SDL_CreateRenderer(_window.get(), -1, rendererFlags);
    // The software renderer is the fallback, and is asked for without the vsync flag.
    if (native == nullptr) native = SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE);
    if (native == nullptr) throw PlatformError(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
    _renderer = std::make_unique<render::Renderer>(native, _config.renderer);
    // This call and RefreshMapping read from _renderer, so they must follow its creation; Start
    // comes last, when the vsync state and the mapping are filled in.
    ReadRendererInfo();
    RefreshMapping();
    Start(*_renderer);
}

WindowDriver::~WindowDriver() {
    // Shutdown runs while the renderer, window and session still exist. They then go in reverse
    // order of creation, since the renderer draws into the window and the window needs SDL's video
    // subsystem.
    Shutdown();
    _renderer.reset();
    _window.reset();
    _sdl.reset();
}

void WindowDriver::ReadRendererInfo() {
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, the last known name and vsync state stay as they are.
    if (SDL_GetRendererInfo(_renderer->Native(), &info) == 0) {
        _rendererName = info.name != nullptr ? info.name : "";
        // SDL's software renderer claims vsync but only copies to the window: nothing waits there.
        _vsyncActive = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && _rendererName != "software";
    }
}

void WindowDriver::RefreshMapping() {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window.get(), &w, &h);
    const render::Size output = _renderer->OutputSize();
    _mapping.outputWidth = output.width;
    _mapping.outputHeight = output.height;
    // A window 540 units wide with 1080 output pixels gives 2; a width of 0 falls back to 1 rather
    // than dividing by zero.
    _mapping.scaleX = w > 0 ? static_cast<float>(output.width) / static_cast<float>(w) : 1;
    _mapping.scaleY = h > 0 ? static_cast<float>(output.height) / static_cast<float>(h) : 1;
}

render::Size WindowDriver::WindowSize() const {
    render::Size size;
    SDL_GetWindowSize(_window.get(), &size.width, &size.height);
    return size;
}

void WindowDriver::SetWindowSize(render::Size size) {
    CheckSize(size.width, size.height);
    // _mapping is not touched here: it follows when PumpEvents meets the size change.
    SDL_SetWindowSize(_window.get(), size.width, size.height);
}

void WindowDriver::SetTargetFrameRate(int fps) {
    CheckFps(fps);
    _pacer.SetTargetFps(fps);
}

bool WindowDriver::SetVSync(bool on) {
    const bool accepted = SDL_RenderSetVSync(_renderer->Native(), on ? 1 : 0) == 0;
    // SDL's answer alone is not enough: the software renderer can accept vsync yet never wait, so
    // the state is read again and turning it on reports false there.
    ReadRendererInfo();
    return accepted && _vsyncActive == on;
}

void WindowDriver::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            RefreshMapping();  // the event itself must already carry the new scale
        }
        if (auto translated = TranslateSdlEvent(event, _mapping)) Input().Push(std::move(*translated));
    }
}

double WindowDriver::NextFrameTime() {
    const double now = SteadySeconds();
    // Before the first frame the pacer is given the present time, so its timing starts here and
    // not at construction.
    if (FramesRun() == 0) _pacer.Reset(now);
    // A fixed frameTime leaves _clock unticked, so measured time has no say in the value returned.
    return _config.frameTime ? *_config.frameTime : _clock.Tick(now);
}

void WindowDriver::Present() { SDL_RenderPresent(_renderer->Native()); }

void WindowDriver::Pace(bool /*openEnded*/) {
    if (_vsyncActive) return;  // presenting already waited for the display
    const double wait = _pacer.Delay(SteadySeconds());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace eng
