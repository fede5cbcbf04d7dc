#pragma once
// The levelled upgrade button as a content type.
namespace Nimbrel::HyperCasualTemplate::Gui {

// "UpgradeButton": "buyButton", "maxButton", "price", "levelLabel" (paths below it) and
// "upgradeId" (the upgrade it buys, an index into upgrades.json's upgrades, 0 or more). A
// second call changes nothing.
void RegisterUpgradeButtonType();

}  // namespace Nimbrel::HyperCasualTemplate::Gui
