#include "gameplay/boss/boss_fight_rules.h"

#include <algorithm>

namespace Nimbrel::HyperCasualTemplate::BossFightRules {

Tap TapOn(float energy, float addEnergy, float limit) {
    Tap tap;
    tap.kicks = energy > kKickEnergy;
    tap.energy = energy < limit ? energy + addEnergy : energy;
    return tap;
}

float Drain(float energy, float seconds, float perSecond) { return energy > 0 ? energy - seconds * perSecond : energy; }

float EnergyBarFill(float energy) { return std::clamp(energy * 0.5f, 0.0f, 1.0f); }

std::int32_t BossDamage(std::int32_t playerHp, std::int32_t bossPower) {
    return bossPower == 0 ? 0 : playerHp / bossPower;
}

Hit HitFighter(std::int32_t hp, std::int32_t hpBase, float barFill, std::int32_t damage) {
    Hit hit;
    hit.hp = hp - damage;
    if (hit.hp < 0) hit.hp = 0;
    // In floats: an integer quotient would divide by zero for a damage of 0, or of more
    // than the full health.
    const float hitsToDie = static_cast<float>(hpBase) / static_cast<float>(damage);
    hit.barFill = barFill - (100.0f / hitsToDie) / 100.0f;
    hit.dies = hit.hp <= 0;
    return hit;
}

}  // namespace Nimbrel::HyperCasualTemplate::BossFightRules
