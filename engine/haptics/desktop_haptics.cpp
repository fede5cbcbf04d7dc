/*
 * Finds one desktop device that can rumble and wraps it in a backend that owns both the open SDL
 * handle and the session it was opened under. Haptic devices are searched first and game
 * controllers second, each search under a session of its own. A match takes session and handle
 * into the backend together; without one, the session ends with the search. From then on a pulse
 * is one SDL call with the amplitude converted to that call's scale, and a refusal comes back as
 * false.
 */
#include "engine/haptics/desktop_haptics.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/haptics/haptic_strength.h"
#include "engine/haptics/haptics.h"
#include "engine/log.h"
#include "engine/platform/platform_error.h"
#include "engine/platform/sdl_session.h"

namespace eng {
namespace {

// The desktop stand-in for the phone's default vibration: a firm, short buzz.
constexpr int kDefaultMilliseconds = Haptics::kDefaultMilliseconds;
// As haptic strength, 192 becomes 192 / 255, about 0.75; as motor level it becomes 192 × 257 =
// 49344 of 65535.
constexpr int kDefaultAmplitude = Haptics::kDefaultAmplitude;

// Warns once per device: a controller that refuses every pulse would flood the log.
void WarnOnce(bool& warned, const std::string& device) {
    // The flag belongs to the calling backend, so later refusals by the same device still return
    // false but log nothing.
    if (warned) return;
    warned = true;
    Log::Warning("Haptics: " + device + " refused a pulse: " + SDL_GetError());
}

class SdlHapticBackend final : public HapticsBackend {
public:
    // Takes ownership of `haptic`, which must already have passed SDL_HapticRumbleInit;
    // SDL_HapticRumblePlay fails without it.
    SdlHapticBackend(std::unique_ptr<SdlSession> session, SDL_Haptic* haptic, std::string name)
        : _session(std::move(session)), _haptic(haptic), _name("SDL haptic: " + std::move(name)) {}
    ~SdlHapticBackend() override { SDL_HapticClose(_haptic); }

    std::string Name() const override { return _name; }
    bool IsSupported() const override { return true; }
    bool Vibrate(int milliseconds, int amplitude) override {
        if (SDL_HapticRumblePlay(_haptic, RumbleStrength(amplitude), static_cast<Uint32>(milliseconds)) == 0) return true;
        WarnOnce(_warned, _name);
        return false;
    }
    bool VibrateDefault() override { return Vibrate(kDefaultMilliseconds, kDefaultAmplitude); }

private:
    std::unique_ptr<SdlSession> _session;  // first member: the subsystem outlives the device
    SDL_Haptic* _haptic;
    std::string _name;
    bool _warned = false;
};

class ControllerRumbleBackend final : public HapticsBackend {
public:
    ControllerRumbleBackend(std::unique_ptr<SdlSession> session, SDL_GameController* controller)
        : _session(std::move(session)), _controller(controller) {
        // SDL may know no name and return null, which must not reach the string concatenation.
        const char* name = SDL_GameControllerName(controller);
        _name = std::string("controller rumble: ") + (name != nullptr ? name : "unnamed controller");
    }
    // The body runs before the members are destroyed, so the controller is closed while `_session`
    // still exists.
    ~ControllerRumbleBackend() override { SDL_GameControllerClose(_controller); }

    std::string Name() const override { return _name; }
    bool IsSupported() const override { return true; }
    bool Vibrate(int milliseconds, int amplitude) override {
        // Both motors, low and high frequency, get the same level, since a pulse carries a single
        // amplitude.
        const Uint16 level = MotorLevel(amplitude);
        if (SDL_GameControllerRumble(_controller, level, level, static_cast<Uint32>(milliseconds)) == 0) return true;
        WarnOnce(_warned, _name);
        return false;
    }
    bool VibrateDefault() override { return Vibrate(kDefaultMilliseconds, kDefaultAmplitude); }

private:
    std::unique_ptr<SdlSession> _session;
    SDL_GameController* _controller;
    std::string _name;
    bool _warned = false;
};

// Turns a PlatformError into null, so that a missing subsystem reads as "no device of this kind"
// and the search can move on.
std::unique_ptr<SdlSession> Start(std::uint32_t flags) {
    try {
        return std::make_unique<SdlSession>(flags);
    } catch (const PlatformError&) {
        return nullptr;  // no such subsystem here (a server, a sandbox without input devices)
    }
}

std::unique_ptr<HapticsBackend> OpenHapticDevice() {
    auto session = Start(SDL_INIT_HAPTIC);
    if (!session) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic == nullptr) continue;
        // The order matters: support is asked first, then rumble is initialised, and a device
        // failing either is closed below before the next index is tried.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            const char* name = SDL_HapticName(i);
            return std::make_unique<SdlHapticBackend>(std::move(session), haptic, name != nullptr ? name : "unnamed");
        }
        SDL_HapticClose(haptic);
    }
    return nullptr;
}

std::unique_ptr<HapticsBackend> OpenRumblingController() {
    auto session = Start(SDL_INIT_GAMECONTROLLER);
    if (!session) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Joystick indices also cover devices SDL has no controller mapping for; those cannot be
        // opened as game controllers.
        if (SDL_IsGameController(i) != SDL_TRUE) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller == nullptr) continue;
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
            // The session is moved only on the way out, so the loop never goes on with an empty
            // one.
            return std::make_unique<ControllerRumbleBackend>(std::move(session), controller);
        }
        SDL_GameControllerClose(controller);
    }
    return nullptr;
}

}  // namespace

// The haptic session is local to the first search, so it has already ended when the controller
// search starts.
std::unique_ptr<HapticsBackend> OpenDesktopHaptics() {
    if (auto device = OpenHapticDevice()) return device;
    return OpenRumblingController();
}

}  // namespace eng
