/*
 * Checks each requested vibration, hands it to the one backend chosen at construction and appends
 * the outcome to a bounded record. Without a device, a backend that refuses every pulse fills the
 * place, so the other methods need no null check. A request out of range throws before it reaches
 * the backend and leaves no record, while a refused one is recorded as not delivered.
 */
#include "engine/haptics/haptics.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/exceptions.h"
#include "engine/haptics/desktop_haptics.h"
#include "engine/steady_clock.h"

namespace eng {
namespace {

// Stands in for a device where there is none; pulses stay in the service's record.
class NoDeviceBackend final : public HapticsBackend {
public:
    std::string Name() const override { return "none (recording only)"; }
    bool IsSupported() const override { return false; }
    bool Vibrate(int, int) override { return false; }
    bool VibrateDefault() override { return false; }
};

}  // namespace

// The two arguments may be evaluated in either order; `recordOnly` is a plain bool that a move
// merely copies, so it reads correctly both ways.
Haptics::Haptics(HapticsOptions options)
    : Haptics(options.recordOnly ? nullptr : OpenDesktopHaptics(), std::move(options)) {}

Haptics::Haptics(std::unique_ptr<HapticsBackend> backend, HapticsOptions options)
    : _options(std::move(options)), _backend(std::move(backend)) {
    // With a capacity of 0, Record would find the empty deque already full and call pop_front on
    // it, which is undefined.
    if (_options.recordCapacity == 0) {
        throw std::invalid_argument("HapticsOptions.recordCapacity: 0 keeps nothing; use at least 1 (default 256)");
    }
    if (!_backend) _backend = std::make_unique<NoDeviceBackend>();
    // Reads `_options`, because the parameter was moved from in the initialiser list.
    _clock = _options.clock ? _options.clock : SteadyClockFromNow();
}

Haptics::~Haptics() = default;

Haptics& Haptics::Current() {
    return CurrentInstance<Haptics>::Get("No haptics service exists: create an eng::Haptics at start-up first");
}

Haptics* Haptics::TryCurrent() { return CurrentInstance<Haptics>::TryGet(); }

void Haptics::Vibrate(int milliseconds, int amplitude) {
    if (milliseconds < 1 || milliseconds > kMaxMilliseconds) {
        throw std::invalid_argument("Haptics::Vibrate milliseconds: " + std::to_string(milliseconds) +
                                    " is outside 1..10000; a tap's feedback is about 10 ms");
    }
    if (amplitude < kMinAmplitude || amplitude > kMaxAmplitude) {
        throw std::invalid_argument("Haptics::Vibrate amplitude: " + std::to_string(amplitude) +
                                    " is outside 1..255; pass 1 (faint) to 255 (strongest)");
    }
    const bool delivered = _backend->Vibrate(milliseconds, amplitude);
    Record({.milliseconds = milliseconds, .amplitude = amplitude, .isDefault = false, .delivered = delivered});
}

void Haptics::DefaultVibration() {
    const bool delivered = _backend->VibrateDefault();
    Record({.milliseconds = kDefaultMilliseconds,
            .amplitude = kDefaultAmplitude,
            .isDefault = true,
            .delivered = delivered});
}

void Haptics::Record(HapticPulse pulse) {
    pulse.time = _clock();
    // Dropping one is enough, as each call adds one and the capacity stays fixed: at 256, the
    // 257th pulse pushes out the first.
    if (_pulses.size() == _options.recordCapacity) _pulses.pop_front();
    _pulses.push_back(pulse);
}

}  // namespace eng
