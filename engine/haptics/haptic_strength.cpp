#include "engine/haptics/haptic_strength.h"

#include <algorithm>

namespace eng {

float RumbleStrength(int amplitude) { return static_cast<float>(std::clamp(amplitude, 1, 255)) / 255.0f; }

std::uint16_t MotorLevel(int amplitude) {
    // 257 × 255 = 0xFFFF exactly, so full amplitude is full speed and 1 is not 0.
    return static_cast<std::uint16_t>(std::clamp(amplitude, 1, 255) * 257);
}

}  // namespace eng
