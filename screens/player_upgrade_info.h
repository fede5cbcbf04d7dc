#pragma once
// PlayerUpgradeInfo: the panel that sells attack and health upgrades at one fixed price,
// blue while the player can pay and gray otherwise. Data only, so it sits with the screens
// whose templates hold it (the lobby); its system is gameplay's SPlayerUpgradeSystem.
#include <string>

#include "core/info_systems/base_info.h"
#include "engine/rx/composite_disposable.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "utils/component_ref.h"

namespace Nimbrel::HyperCasualTemplate {

// The purchases spend the price without checking the balance, so each buy button must sit
// inside its blue presentation: hidden with it, it cannot be pressed while the player
// cannot pay. References are paths below the info's object (content fields of the same
// names).
class PlayerUpgradeInfo : public Corvane::Common::InfoSystems::InfoImplementation::BaseInfo<PlayerUpgradeInfo> {
public:
    template <class T>
    using Ref = Nimbrel::Gui::ComponentRef<T>;

    // The affordable and unaffordable presentations of each upgrade.
    Ref<eng::RectTransform> AttackBluePerk{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Ref<eng::RectTransform> HealthBluePerk{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Ref<eng::RectTransform> AttackGrayPerk{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Ref<eng::RectTransform> HealthGrayPerk{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // The price and the step of each upgrade, in both presentations.
    Ref<eng::ui::Label> priceAttackTextBlue{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Ref<eng::ui::Label> priceHealthTextBlue{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Ref<eng::ui::Label> rewardAttackTextBlue{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Ref<eng::ui::Label> rewardHealthTextBlue{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Ref<eng::ui::Label> priceAttackTextGray{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Ref<eng::ui::Label> priceHealthTextGray{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Ref<eng::ui::Label> rewardAttackTextGray{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Ref<eng::ui::Label> rewardHealthTextGray{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Ref<eng::ui::Button> buttonUpgradeAttack{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Ref<eng::ui::Button> buttonUpgradeHealth{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // The two button bindings and the system's watch of the money, cleared each time the
    // system receives the panel.
    eng::rx::DisposableBag _clickLifetime;

    // Deactivates both gray presentations and activates both blue ones.
    void ShowBluePerk();
    // Deactivates both blue presentations and activates both gray ones.
    void ShowGrayPerk();

    // Takes the references of `other` (for copies of objects).
    void CopyFrom(const PlayerUpgradeInfo& other);

private:
    void SetActive(const Ref<eng::RectTransform>& ref, const char* field, bool active);
};

}  // namespace Nimbrel::HyperCasualTemplate
