#pragma once
// The game's haptic feedback: timed vibrations, the default vibration, and whether the
// device can vibrate at all.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/current_instance.h"
#include "engine/haptics/haptic_pulse.h"
#include "engine/haptics/haptics_backend.h"

namespace eng {

// Settings of Haptics.
struct HapticsOptions {
    // Use no device even when one is plugged in; pulses are only recorded (tests).
    bool recordOnly = false;
    // Recorded pulses kept; older ones are dropped (at least 1).
    std::size_t recordCapacity = 256;
    // Seconds for pulse times; empty means a steady clock started with the service.
    std::function<double()> clock;
};

// Sends vibrations to a backend and records every request, whether or not a device felt
// it. On desktop the backend is an SDL haptic device or a rumbling game controller found
// at construction; without either it records only and IsSupported() is false. The newest
// service alive is the current one. Main thread only.
class Haptics {
public:
    static constexpr int kMinAmplitude = 1;
    static constexpr int kMaxAmplitude = 255;
    // Longer pulses are taken for a seconds-for-milliseconds slip.
    static constexpr int kMaxMilliseconds = 10000;
    // What a default vibration is recorded as; the backend decides what is felt.
    static constexpr int kDefaultMilliseconds = 400;
    static constexpr int kDefaultAmplitude = 192;

    // Desktop: probes SDL for a rumbling device (unless recordOnly). Throws
    // std::invalid_argument when recordCapacity is 0.
    explicit Haptics(HapticsOptions options = {});
    // With a given backend (the Android vibrator, a test's fake); null means none.
    explicit Haptics(std::unique_ptr<HapticsBackend> backend, HapticsOptions options = {});
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // The newest service alive; throws InvalidOperationException when there is none.
    static Haptics& Current();
    static Haptics* TryCurrent();

    // One vibration of `milliseconds` (1..10000) at `amplitude` (1 faint .. 255 strongest).
    // Sent even when IsSupported() is false (the platform decides), and recorded. Throws
    // std::invalid_argument naming the field when either is out of range.
    void Vibrate(int milliseconds, int amplitude);
    // The platform's default vibration, recorded with isDefault.
    void DefaultVibration();
    // Whether a pulse can be felt on this device.
    bool IsSupported() const { return _backend->IsSupported(); }
    // What the pulses go to ("none (recording only)" without a device).
    std::string BackendName() const { return _backend->Name(); }

    // The newest recorded pulses, oldest first.
    const std::deque<HapticPulse>& Pulses() const { return _pulses; }
    // Forgets the recorded pulses.
    void ClearPulses() { _pulses.clear(); }

private:
    void Record(HapticPulse pulse);

    HapticsOptions _options;
    std::function<double()> _clock;
    std::unique_ptr<HapticsBackend> _backend;
    std::deque<HapticPulse> _pulses;
    CurrentInstance<Haptics> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace eng
