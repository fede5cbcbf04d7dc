#include "gameplay/gameplay_component_types.h"

#include "gameplay/boss/boss_component_types.h"
#include "gameplay/camera_and_panel_component_types.h"
#include "gameplay/fighter_component_types.h"
#include "gameplay/level/level_component_types.h"
#include "gameplay/skins/skin_component_types.h"
#include "gameplay/upgrades/upgrade_component_types.h"

namespace Nimbrel::HyperCasualTemplate {

// One file of registrations per area, so each area's types are added beside its code.
void RegisterGameplayComponentTypes() {
    RegisterLevelComponentTypes();
    RegisterFighterComponentTypes();
    RegisterCameraAndPanelComponentTypes();
    RegisterUpgradeComponentTypes();
    RegisterSkinComponentTypes();
    RegisterBossComponentTypes();
}

}  // namespace Nimbrel::HyperCasualTemplate
