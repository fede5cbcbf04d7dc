#pragma once
// The upgrade panel, its system and the levelled upgrade button as content types.
namespace Nimbrel::HyperCasualTemplate {

// "PlayerUpgradeInfo" (every reference a path field of the same name), "SPlayerUpgradeSystem"
// (no fields) and "UpgradeButton" ("buyButton", "maxButton", "price", "levelLabel" paths and
// "upgradeId", the upgrade it buys). A second call changes nothing.
void RegisterUpgradeComponentTypes();

}  // namespace Nimbrel::HyperCasualTemplate
