#pragma once
// The boss fight's arithmetic: the tap energy (CGame.TapIndex), its bar, the boss's damage
// and what a hit does to a fighter's health and bar. The fight system applies these to the
// fighters; kept apart so every number is checked on its own.
#include <cstdint>

namespace Nimbrel::HyperCasualTemplate::BossFightRules {

// Energy above this when a tap comes makes the player kick.
inline constexpr float kKickEnergy = 2;

// What one tap does.
struct Tap {
    bool kicks = false;  // the energy was above kKickEnergy before the tap: the player kicks
    float energy = 0;    // after the tap's increase (the kick empties it a moment later)
};

// A tap on `energy`: it kicks when `energy` > kKickEnergy, and raises the energy by
// `addEnergy` only while it is below `limit`.
Tap TapOn(float energy, float addEnergy, float limit);

// The energy after one frame of `seconds` drained at `perSecond`; it drains only while
// above 0, so one frame may leave it a little below 0, as the drain was written.
float Drain(float energy, float seconds, float perSecond);

// The energy bar's fill, as a bar shows it (0 to 1): half at energy 1, full at 2 or more,
// empty at 0 or below.
float EnergyBarFill(float energy);

// The boss's damage per hit, fixed at the start of a fight: the player's health divided
// by `bossPower`, truncated; 0 for a divisor of 0.
std::int32_t BossDamage(std::int32_t playerHp, std::int32_t bossPower);

// A fighter after one hit.
struct Hit {
    std::int32_t hp = 0;  // never below 0
    float barFill = 0;
    bool dies = false;  // hp reached 0
};

// A hit of `damage` on a fighter at `hp` of full health `hpBase` with its bar at `barFill`:
// hp -= damage; the bar loses (100 / (hpBase / damage)) / 100, worked in 32-bit floats, so a
// damage of 0 takes nothing off the bar.
Hit HitFighter(std::int32_t hp, std::int32_t hpBase, float barFill, std::int32_t damage);

}  // namespace Nimbrel::HyperCasualTemplate::BossFightRules
