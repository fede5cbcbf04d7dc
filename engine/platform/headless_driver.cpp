/*
 * Stands in for a windowed driver: the constructor opens an SDL session, makes an offscreen target
 * and starts the engine on that target's renderer. SetFrameTime keeps the simulated frame length
 * and the real-time pacer in step, whether the length comes from the config, a requested rate or
 * the default. Each frame can then drain SDL's events into the input queue and, in open-ended
 * runs, sleep until the pacer's next frame is due.
 */
#include "engine/platform/headless_driver.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/platform/sdl_events.h"
#include "engine/platform/sdl_session.h"
#include "engine/render/offscreen_target.h"

namespace eng {
namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

HeadlessConfig Checked(HeadlessConfig config) {
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (config.frameTime && !(*config.frameTime > 0 && *config.frameTime <= 1)) {
        throw std::invalid_argument("HeadlessConfig.frameTime must be above 0 and at most 1 second, not " +
                                    std::to_string(*config.frameTime));
    }
    for (auto [name, value] : {std::pair{"width", config.width}, std::pair{"height", config.height}}) {
        if (value < 1 || value > 16384) {
            throw std::invalid_argument(std::string("HeadlessConfig.") + name + " must be 1…16384 pixels, not " +
                                        std::to_string(value));
        }
    }
    return config;
}
}  // namespace

// The config is checked while _config is initialised, so a bad one throws before SDL or the
// renderer is touched.
HeadlessDriver::HeadlessDriver(HeadlessConfig config) : _config(Checked(std::move(config))) {
    // Only the event system: it turns SIGINT and SIGTERM into quit events.
    _sdl = std::make_unique<SdlSession>(SDL_INIT_EVENTS);
    _target = std::make_unique<render::OffscreenTarget>(_config.width, _config.height, _config.renderer);
    SetFrameTime(_config.frameTime.value_or(kDefaultFrameTime));
    Start(_target->GetRenderer());
}

HeadlessDriver::~HeadlessDriver() {
    // The engine was started on the target's renderer, so it shuts down while that still exists;
    // then the target and SDL go, in reverse order of creation.
    Shutdown();
    _target.reset();
    _sdl.reset();
}

void HeadlessDriver::SetFramePacing(int framesPerSecond, int vSyncCount) {
    if (framesPerSecond < 0 || framesPerSecond > kMaxFrameRate) {
        throw std::invalid_argument("HeadlessDriver::SetFramePacing: framesPerSecond must be 0 (no limit) … " +
                                    std::to_string(kMaxFrameRate) + ", not " + std::to_string(framesPerSecond));
    }
    if (vSyncCount < 0) {
        throw std::invalid_argument("HeadlessDriver::SetFramePacing: vSyncCount must be 0 (none) or more, not " +
                                    std::to_string(vSyncCount));
    }
    // Reached only once both arguments passed, so a throw leaves the earlier pacing in place.
    _pacing = {framesPerSecond, vSyncCount};
    if (_config.frameTime) return;  // a frame time the caller fixed keeps runs comparable across presets
    // A rate of 50 gives frames of 0.02 s.
    SetFrameTime(framesPerSecond > 0 ? 1.0 / framesPerSecond : kDefaultFrameTime);
}

void HeadlessDriver::SetFrameTime(double seconds) {
    _frameTime = seconds;
    _pacer.SetTargetFps(1.0 / seconds);
}

void HeadlessDriver::PumpEvents() {
    SDL_Event event;
    const PointerMapping none{1, 1, _config.width, _config.height};
    while (SDL_PollEvent(&event) != 0) {
        // Without a window only quits (signals) and app events can arrive.
        if (auto translated = TranslateSdlEvent(event, none)) Input().Push(std::move(*translated));
    }
}

void HeadlessDriver::Pace(bool openEnded) {
    if (!openEnded) {
        // A bounded run never sleeps here.
        _pacer.Restart();
        return;
    }
    const double wait = _pacer.Delay(SteadySeconds());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace eng
