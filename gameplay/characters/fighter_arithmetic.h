#pragma once
// The fighters' numbers: a regular enemy's blow and what a hit takes off a health bar.
#include <cstdint>

namespace Nimbrel::HyperCasualTemplate::FighterArithmetic {

// hpBase / countAttackBeforPlayerDie (quotient truncated) + 1, so the player falls on the
// count-th blow; a count of 0 gives 1.
constexpr std::int32_t EnemyPower(std::int32_t playerHpBase, std::int32_t countAttackBeforPlayerDie) {
    return (countAttackBeforPlayerDie == 0 ? 0 : playerHpBase / countAttackBeforPlayerDie) + 1;
}

// fill − (100 / (hpBase / damage)) / 100, in 32-bit floats so that the marks come out as
// players see them (1 → 0.66 → 0.32): the fraction of full health the hit removed.
inline float FillAfterHit(float fill, std::int32_t hpBase, std::int32_t damage) {
    const float share = static_cast<float>(hpBase) / static_cast<float>(damage);
    return fill - (100.0f / share) / 100.0f;
}

}  // namespace Nimbrel::HyperCasualTemplate::FighterArithmetic
