#pragma once
// One vibration the game asked for, as the haptics service records it.
namespace eng {

// A recorded request. `delivered` says whether a device took it (false on machines
// without haptics, where only the record remains).
struct HapticPulse {
    int milliseconds = 0;
    int amplitude = 0;       // 1..255
    bool isDefault = false;  // DefaultVibration rather than Vibrate
    bool delivered = false;
    double time = 0;         // seconds on the service's clock
};

}  // namespace eng
