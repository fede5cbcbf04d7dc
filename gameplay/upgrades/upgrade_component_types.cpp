#include "gameplay/upgrades/upgrade_component_types.h"

#include "core/info_systems/base_system.h"
#include "engine/clone/copyable_component_type.h"
#include "engine/content/component_registry.h"
#include "engine/ui/ui_fields.h"
#include "gameplay/upgrades/player_upgrade_info.h"
#include "gameplay/upgrades/s_player_upgrade_system.h"
#include "gameplay/upgrades/upgrade_button.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

template <class T>
void ReadRef(Nimbrel::Gui::ComponentRef<T>& ref, const eng::FieldReader& f, const char* key) {
    if (f.Has(key)) ref.SetPath(Nimbrel::Gui::ReadPathField(f, key), eng::ui::Describe(f.LocationOf(key)));
}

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

void ReadUpgradeButton(UpgradeButton& button, const eng::FieldReader& f) {
    ReadRef(button.buyButton, f, "buyButton");
    ReadRef(button.maxButton, f, "maxButton");
    ReadRef(button.price, f, "price");
    ReadRef(button.levelLabel, f, "levelLabel");
    if (f.Has("upgradeId")) {
        const auto id = f.Required<std::int32_t>("upgradeId");
        if (id < 0) f.LocationOf("upgradeId").Fail("must be at least 0 (an index into upgrades.json's upgrades)");
        button.upgradeId = id;
    }
}

}  // namespace

void RegisterUpgradeComponentTypes() {
    eng::RegisterCopyableComponentType<PlayerUpgradeInfo>("PlayerUpgradeInfo", ReadPlayerUpgradeInfo);
    eng::RegisterCopyableComponentType<UpgradeButton>("UpgradeButton", ReadUpgradeButton);
    if (!eng::ComponentRegistry::Has("SPlayerUpgradeSystem")) {
        eng::ComponentRegistry::Register(
            "SPlayerUpgradeSystem", [](eng::SceneObject& object, const eng::FieldReader&) -> eng::Component& {
                return Corvane::Common::InfoSystems::AddSystem<SPlayerUpgradeSystem>(object);
            });
    }
}

}  // namespace Nimbrel::HyperCasualTemplate
