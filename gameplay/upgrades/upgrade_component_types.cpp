#include "gameplay/upgrades/upgrade_component_types.h"

#include "engine/clone/copyable_component_type.h"
#include "gameplay/content_fields.h"
#include "gameplay/upgrades/player_upgrade_info.h"
#include "gameplay/upgrades/s_player_upgrade_system.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

void ReadPlayerUpgradeInfo(PlayerUpgradeInfo& info, const eng::FieldReader& f) {
    ReadRef(info.AttackBluePerk, f, "AttackBluePerk");
    ReadRef(info.HealthBluePerk, f, "HealthBluePerk");
    ReadRef(info.AttackGrayPerk, f, "AttackGrayPerk");
    ReadRef(info.HealthGrayPerk, f, "HealthGrayPerk");
    ReadRef(info.priceAttackTextBlue, f, "priceAttackTextBlue");
    ReadRef(info.priceHealthTextBlue, f, "priceHealthTextBlue");
    ReadRef(info.rewardAttackTextBlue, f, "rewardAttackTextBlue");
    ReadRef(info.rewardHealthTextBlue, f, "rewardHealthTextBlue");
    ReadRef(info.priceAttackTextGray, f, "priceAttackTextGray");
    ReadRef(info.priceHealthTextGray, f, "priceHealthTextGray");
    ReadRef(info.rewardAttackTextGray, f, "rewardAttackTextGray");
    ReadRef(info.rewardHealthTextGray, f, "rewardHealthTextGray");
    ReadRef(info.buttonUpgradeAttack, f, "buttonUpgradeAttack");
    ReadRef(info.buttonUpgradeHealth, f, "buttonUpgradeHealth");
}

}  // namespace

void RegisterUpgradeComponentTypes() {
    eng::RegisterCopyableComponentType<PlayerUpgradeInfo>("PlayerUpgradeInfo", ReadPlayerUpgradeInfo);
    RegisterSystem<SPlayerUpgradeSystem>("SPlayerUpgradeSystem");
}

}  // namespace Nimbrel::HyperCasualTemplate
