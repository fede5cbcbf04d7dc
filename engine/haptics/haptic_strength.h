#pragma once
// Converts the game's 1..255 amplitude into what desktop rumble calls take.
#include <cstdint>

namespace eng {

// 1..255 → 0..1 strength for SDL_HapticRumblePlay; every accepted amplitude gives a
// strength above 0, since 0 would silence the pulse.
float RumbleStrength(int amplitude);
// 1..255 → 1..0xFFFF motor level for SDL_GameControllerRumble.
std::uint16_t MotorLevel(int amplitude);

}  // namespace eng
