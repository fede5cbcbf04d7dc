/*
 * Describes two component types to the content loader: each reader copies a template's fields into
 * an info, and registration ties that reader to a type name. Only paths are stored here. Label
 * references look up their objects when asked, while the panel's effects are found in its
 * OnCreate.
 */
#include "screens/player_panel_info_types.h"

#include "engine/clone/copyable_component_type.h"
#include "engine/ui/ui_fields.h"
#include "screens/player_panel_info.h"
#include "screens/player_upgrade_info.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

template <class T>
void ReadRef(Nimbrel::Gui::ComponentRef<T>& ref, const eng::FieldReader& f, const char* key) {
    // An absent key leaves the reference as it was; a present one also stores a description of
    // where it was written.
    if (f.Has(key)) ref.SetPath(Nimbrel::Gui::ReadPathField(f, key), eng::ui::Describe(f.LocationOf(key)));
}

// The keys must match the templates letter for letter: a misspelt one is skipped by ReadRef
// without a message.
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

void ReadPlayerPanel(PlayerPanelInfo& panel, const eng::FieldReader& f) {
    eng::ui::ReadEnabledField(panel, f);
    ReadRef(panel.money, f, "money");
    ReadRef(panel.attack, f, "attack");
    ReadRef(panel.health, f, "health");
    // Unlike the labels, the effect paths are assigned without a Has check. The key keeps the
    // spelling "Attak", so templates must use it too.
    panel.effectUpgradeAttakPath = Nimbrel::Gui::ReadPathField(f, "effectUpgradeAttak");
    panel.effectUpgradeHealthPath = Nimbrel::Gui::ReadPathField(f, "effectUpgradeHealth");
}

}  // namespace

void RegisterPlayerPanelInfoTypes() {
    eng::RegisterCopyableComponentType<PlayerUpgradeInfo>("PlayerUpgradeInfo", ReadPlayerUpgradeInfo);
    eng::RegisterCopyableComponentType<PlayerPanelInfo>("PlayerPanelInfo", ReadPlayerPanel);
}

}  // namespace Nimbrel::HyperCasualTemplate
