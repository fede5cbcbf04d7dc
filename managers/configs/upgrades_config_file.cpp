/*
 * Reads the gun upgrades from a JSON file into an UpgradesConfig. Entries keep their file order,
 * which matters because the player's stored levels are matched to upgrades by position.
 */
#include "engine/content/json_file.h"
#include "managers/configs/config_files.h"
#include "managers/configs/field_checks.h"

namespace Nimbrel::HyperCasualTemplate::Configs {

UpgradesConfig LoadUpgradesConfig(const std::filesystem::path& file) {
    const nlohmann::json json = eng::ReadJsonFile(file);
    const eng::FieldReader r(json, file.string());
    RejectUnknownFieldsFirst(r, {"upgrades"});
    UpgradesConfig config;
    for (const eng::FieldReader& entry : r.Objects("upgrades")) {
        RejectUnknownFieldsFirst(entry, {"baseValue", "upgradeStep", "upgradePrices"});
        UpgradesConfig::GunUpgrade upgrade;
        upgrade.baseValue = entry.Optional<float>("baseValue", 0);
        upgrade.upgradeStep = entry.Optional<float>("upgradeStep", 0);
        // An omitted price list becomes an empty one, so the check below covers both a missing and
        // an empty list. The base value and the step may be left out and are then 0.
        upgrade.upgradePrices = entry.Optional<std::vector<std::int32_t>>("upgradePrices", {});
        RequireNotEmpty(entry, "upgradePrices", upgrade.upgradePrices, "an upgrade without a price cannot be bought");
        RequireEach(entry, "upgradePrices", upgrade.upgradePrices, 0, "a price");
        config.upgrades.push_back(std::move(upgrade));
    }
    RequireNotEmpty(r, "upgrades", config.upgrades, "the stored upgrade levels have one entry per upgrade");
    return config;
}

}  // namespace Nimbrel::HyperCasualTemplate::Configs
