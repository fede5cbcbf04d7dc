#pragma once
// Where the haptics service sends pulses: a rumbling device on desktop, the phone's
// vibrator on Android, nothing at all on a server.
#include <string>

namespace eng {

// A device that vibrates. Main thread only.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // What it drives, for logs and the debug overlay ("SDL haptic: <device>", "none").
    virtual std::string Name() const = 0;
    // Whether a pulse can be felt.
    virtual bool IsSupported() const = 0;
    // Vibrates for `milliseconds` (1..10000) at `amplitude` (1..255, already checked);
    // returns whether the device took the pulse. Must not throw: a failing device costs
    // the pulse, not the game.
    virtual bool Vibrate(int milliseconds, int amplitude) = 0;
    // The platform's own default vibration; desktop backends play a fixed pulse.
    virtual bool VibrateDefault() = 0;
};

}  // namespace eng
