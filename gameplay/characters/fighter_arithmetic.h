#pragma once
// The fighters' numbers: a regular enemy's blow (what a hit takes off a bar is
// OverheadBar::FillAfterHit, gameplay/panel/overhead_bar.h).
#include <cstdint>

namespace Nimbrel::HyperCasualTemplate::FighterArithmetic {

// hpBase / countAttackBeforPlayerDie (quotient truncated) + 1, so the player falls on the
// count-th blow; a count of 0 gives 1.
constexpr std::int32_t EnemyPower(std::int32_t playerHpBase, std::int32_t countAttackBeforPlayerDie) {
    return (countAttackBeforPlayerDie == 0 ? 0 : playerHpBase / countAttackBeforPlayerDie) + 1;
}

}  // namespace Nimbrel::HyperCasualTemplate::FighterArithmetic
