/*
 * Registers the upgrade panel's info types and the system that runs the panel, so content can name
 * them.
 */
#include "gameplay/upgrades/upgrade_component_types.h"

#include "gameplay/content_fields.h"
#include "gameplay/upgrades/s_player_upgrade_system.h"
#include "screens/player_panel_info_types.h"

namespace Nimbrel::HyperCasualTemplate {

void RegisterUpgradeComponentTypes() {
    RegisterPlayerPanelInfoTypes();
    RegisterSystem<SPlayerUpgradeSystem>("SPlayerUpgradeSystem");
}

}  // namespace Nimbrel::HyperCasualTemplate
