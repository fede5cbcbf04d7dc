/*
 * Switches an upgrade panel between its two looks and copies its references to another panel.
 * Attack and health always change together, through one helper that resolves the reference on each
 * call, so these methods store no pointer to a scene object.
 */
#include "screens/player_upgrade_info.h"

#include "engine/scene_object.h"

namespace Nimbrel::HyperCasualTemplate {

// A reference that resolves to null is skipped, so a panel lacking one presentation still switches
// the others.
void PlayerUpgradeInfo::SetActive(const Ref<eng::RectTransform>& ref, const char* field, bool active) {
    if (auto* found = ref.Resolve(GameObject(), "PlayerUpgradeInfo", field)) found->GameObject().SetActive(active);
}

void PlayerUpgradeInfo::ShowBluePerk() {
    // Gray goes off before blue comes on, so the switch itself never has both looks of an upgrade
    // active at once.
    SetActive(AttackGrayPerk, "AttackGrayPerk", false);
    SetActive(HealthGrayPerk, "HealthGrayPerk", false);
    SetActive(AttackBluePerk, "AttackBluePerk", true);
    SetActive(HealthBluePerk, "HealthBluePerk", true);
}

void PlayerUpgradeInfo::ShowGrayPerk() {
    SetActive(AttackBluePerk, "AttackBluePerk", false);
    SetActive(HealthBluePerk, "HealthBluePerk", false);
    SetActive(AttackGrayPerk, "AttackGrayPerk", true);
    SetActive(HealthGrayPerk, "HealthGrayPerk", true);
}

// Leaves out _clickLifetime: those subscriptions belong to the source's buttons, and the copy
// starts without bindings. A reference added to the class needs its own line here.
void PlayerUpgradeInfo::CopyFrom(const PlayerUpgradeInfo& other) {
    const eng::SceneObject& from = other.GameObject();
    AttackBluePerk.CopyFrom(other.AttackBluePerk, from);
    HealthBluePerk.CopyFrom(other.HealthBluePerk, from);
    AttackGrayPerk.CopyFrom(other.AttackGrayPerk, from);
    HealthGrayPerk.CopyFrom(other.HealthGrayPerk, from);
    priceAttackTextBlue.CopyFrom(other.priceAttackTextBlue, from);
    priceHealthTextBlue.CopyFrom(other.priceHealthTextBlue, from);
    rewardAttackTextBlue.CopyFrom(other.rewardAttackTextBlue, from);
    rewardHealthTextBlue.CopyFrom(other.rewardHealthTextBlue, from);
    priceAttackTextGray.CopyFrom(other.priceAttackTextGray, from);
    priceHealthTextGray.CopyFrom(other.priceHealthTextGray, from);
    rewardAttackTextGray.CopyFrom(other.rewardAttackTextGray, from);
    rewardHealthTextGray.CopyFrom(other.rewardHealthTextGray, from);
    buttonUpgradeAttack.CopyFrom(other.buttonUpgradeAttack, from);
    buttonUpgradeHealth.CopyFrom(other.buttonUpgradeHealth, from);
}

}  // namespace Nimbrel::HyperCasualTemplate
