#pragma once
// The upgrade panel and its system as content types.
namespace Nimbrel::HyperCasualTemplate {

// "PlayerUpgradeInfo" (a screens type, screens/player_panel_info_types.h, so the lobby's
// template may hold it) and "SPlayerUpgradeSystem" (no fields). A second call changes
// nothing. The levelled upgrade button is a screens type (screens/upgrade_button.h).
void RegisterUpgradeComponentTypes();

}  // namespace Nimbrel::HyperCasualTemplate
