#include "gameplay/gameplay_component_types.h"

#include "gameplay/upgrades/upgrade_component_types.h"

namespace Nimbrel::HyperCasualTemplate {

void RegisterGameplayComponentTypes() {
    // Gameplay types go here as they arrive (see the header).
    RegisterUpgradeComponentTypes();
}

}  // namespace Nimbrel::HyperCasualTemplate
