#pragma once
// The upgrade tables: what each upgrade starts at, what a level adds and what each
// level costs. Authored in content/config/upgrades.json.
#include <cstdint>
#include <vector>

namespace Nimbrel::HyperCasualTemplate::Configs {

// Once loaded `upgrades` is never empty and every upgrade has at least one price. The
// number of upgrades fixes the length of the stored upgrade levels.
struct UpgradesConfig {
    struct GunUpgrade {
        float baseValue = 0;
        float upgradeStep = 0;
        // The price of the next level, indexed by the current level.
        std::vector<std::int32_t> upgradePrices;
        bool operator==(const GunUpgrade&) const = default;
    };

    std::vector<GunUpgrade> upgrades;

    // baseValue + upgradeStep × level of upgrade `id`. Throws std::out_of_range for an
    // id that names no upgrade.
    float GetGunFireRate(std::int32_t id, std::int32_t level) const {
        const GunUpgrade& upgrade = upgrades.at(static_cast<std::size_t>(id));
        return upgrade.baseValue + upgrade.upgradeStep * static_cast<float>(level);
    }
};

}  // namespace Nimbrel::HyperCasualTemplate::Configs
