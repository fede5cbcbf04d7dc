#pragma once
// The upgrade panel and its system as content types.
namespace Nimbrel::HyperCasualTemplate {

// "PlayerUpgradeInfo" (every reference a path field of the same name) and
// "SPlayerUpgradeSystem" (no fields). A second call changes nothing. The levelled upgrade
// button is a screens type (screens/upgrade_button.h).
void RegisterUpgradeComponentTypes();

}  // namespace Nimbrel::HyperCasualTemplate
